#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace panel {

// Failure of an SQLite call, with SQLite's own message.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Owns one SQLite connection.
class Db {
public:
    explicit Db(const std::string& path);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Runs statements without parameters (schema, pragmas); never used with outside input.
    void exec(std::string_view sql);
    std::int64_t lastInsertId() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A prepared statement; values reach SQL only through bind(), never through the SQL text.
class Statement {
public:
    Statement(Db& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t v);
    Statement& bind(int index, int v) { return bind(index, static_cast<std::int64_t>(v)); }
    Statement& bind(int index, std::string_view v);
    Statement& bind(int index, const std::string& v) { return bind(index, std::string_view(v)); }
    Statement& bind(int index, const char* v) { return bind(index, std::string_view(v)); }
    Statement& bind(int index, const std::optional<int>& v);
    Statement& bindNull(int index);

    bool step();  // true while a row is available
    void run();   // steps a statement that returns no rows

    std::int64_t getInt(int col) const;
    std::string getText(int col) const;
    bool isNull(int col) const;
    std::optional<int> getOptionalInt(int col) const;

private:
    Db& db_;
    sqlite3_stmt* st_ = nullptr;
};

// BEGIN IMMEDIATE … COMMIT, rolled back when leaving scope without commit().
class Transaction {
public:
    explicit Transaction(Db& db);
    ~Transaction();
    void commit();

private:
    Db& db_;
    bool done_ = false;
};

}  // namespace panel
