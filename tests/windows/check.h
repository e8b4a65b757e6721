#pragma once

// A small test table for the Windows checks, which run without Qt (and so without QtTest) under
// Wine: each case runs, CHECK records what failed, and the program ends with the usual line
// "N passed, N failed" and a non-zero status when anything failed.
#include <sstream>
#include <string>
#include <vector>

namespace check {

using Case = void (*)();

struct Registered {
    const char *name;
    Case run;
};

inline std::vector<Registered> &cases()
{
    static std::vector<Registered> all;
    return all;
}

struct Registrar {
    Registrar(const char *name, Case run) { cases().push_back({name, run}); }
};

/** The failures of the case that runs now. */
inline std::vector<std::string> &failures()
{
    static std::vector<std::string> list;
    return list;
}

/** The row of a table that runs now, named in failures. */
inline std::string &row()
{
    static std::string current;
    return current;
}

inline bool verify(bool ok, const char *expression, const char *file, int line)
{
    if (!ok) {
        std::ostringstream out;
        out << file << ':' << line << ": " << expression;
        if (!row().empty())
            out << " [" << row() << ']';
        failures().push_back(out.str());
    }
    return ok;
}

/** Names the table row that the checks below it belong to, until the next one. */
struct Row {
    explicit Row(std::string name) { row() = std::move(name); }
    ~Row() { row().clear(); }
};

int runAll();

} // namespace check

#define CHECK_CONCAT2(a, b) a##b
#define CHECK_CONCAT(a, b) CHECK_CONCAT2(a, b)
#define TEST_CASE(name)                                                                                                \
    static void name();                                                                                                \
    static const check::Registrar CHECK_CONCAT(registrar_, name)(#name, &name);                                        \
    static void name()
#define CHECK(expression) check::verify(static_cast<bool>(expression), #expression, __FILE__, __LINE__)
