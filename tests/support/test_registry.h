#pragma once
// Each test executable links every Qt Test class of its folder; a class joins the run with
// QB_TEST(Class) at the end of its .cpp, so adding a test file needs no build change.
#include <QFloat16>  // QTest's comparisons of JSON values instantiate a check on qfloat16
#include <QObject>
#include <functional>
#include <vector>

namespace qbtest {
using Factory = std::function<QObject*()>;
std::vector<std::pair<const char*, Factory>>& registry();
struct Registrar {
    Registrar(const char* name, Factory f) { registry().emplace_back(name, std::move(f)); }
};
}  // namespace qbtest

#define QB_TEST(Class) \
    static const qbtest::Registrar qb_test_registrar_##Class(#Class, [] { return new Class; });
// Skip in init(), not initTestCase(): a class skipped in initTestCase leaves QTest's state such
// that the next class in the same executable runs nothing.
