#include "session/session_fixtures.h"

#include <QJsonDocument>

// A full sign-in reply as the server sends it: not bound, concurrent limit reached, two bound
// devices and one concurrent session given with its columns in another order.
QJsonObject fullSignInReply() {
    return QJsonDocument::fromJson(R"({
  "success": true, "username": "AHMED", "userType": 2, "clientCode": "C1001",
  "promptId": 7, "promptMsg": "hello", "pingSec": 30, "chartsSocketServerAddr": "127.0.0.1",
  "dateTime": "05-Jan-26 10:00", "deviceBinded": false, "maxConLogin": true, "csVersion": "LA",
  "listenerPorts": [[9001, "pm"], [9002, "br"], [9003, "ch"]],
  "bindList": {"header": ["DEVICE_TYPE", "DEVICE_UNIQUE_ID", "DEVICE_INFO", "BINDING_DATE_TIME"],
               "data": [["D", "_dev1", "Laptop", "01-Jan-26"], ["M", "_dev2", "Phone", "02-Jan-26"]]},
  "conLogin": {"header": ["BINDING_DATE_TIME", "DEVICE_INFO", "DEVICE_UNIQUE_ID", "DEVICE_TYPE", "X"],
               "data": [["03-Jan-26", "Phone", "_dev2", "M", 1, "extra"]]},
  "execTime": 0.25, "msg": "ok", "errCode": 0
})")
        .object();
}
