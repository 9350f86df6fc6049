#include "runner/runner_main.h"

int main(int argc, char** argv) {
    return runner::runnerMain(argc, argv);
}
