/*
 * Shares one full, accepted sign-in reply between the session tests.
 */
#pragma once

#include <QJsonObject>

QJsonObject fullSignInReply();
