#pragma once
// Checks that a record written back holds every key a sample sent, with its value, and that
// another user's one-time password never comes back.
#include "platform/record.h"

#include <QTest>

#include <string>

inline void expectSubset(const qb::Json& sent, const qb::Json& back, const std::string& where) {
    if (sent.is_object()) {
        QVERIFY2(back.is_object(), where.c_str());
        for (auto it = sent.begin(); it != sent.end(); ++it) {
            if (it.key() == "password_otp") {
                QVERIFY2(!back.contains("password_otp"), (where + ".password_otp").c_str());
                continue;
            }
            QVERIFY2(back.contains(it.key()), (where + "." + it.key()).c_str());
            expectSubset(it.value(), back[it.key()], where + "." + it.key());
        }
    } else if (sent.is_array()) {
        QVERIFY2(back.is_array() && back.size() == sent.size(), where.c_str());
        for (size_t i = 0; i < sent.size(); ++i) expectSubset(sent[i], back[i], where + "[" + std::to_string(i) + "]");
    } else {
        QVERIFY2(back == sent, (where + ": " + back.dump() + " vs " + sent.dump()).c_str());
    }
}
