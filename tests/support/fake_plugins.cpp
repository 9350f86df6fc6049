#include "support/fake_plugins.h"
