/*
 * Wraps an SQLite connection, its prepared statements and transactions so that destructors release
 * the handles and failures to open, prepare, bind or step surface as DbError. A Statement is
 * bound, then stepped, and its columns are read while a row is current. Statement and Transaction
 * hold a reference to their Db, so it must outlive both.
 */
#include "db.h"

#include <sqlite3.h>

namespace panel {

Db::Db(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // SQLite may hand back a handle even when opening fails; it is closed here because the
        // destructor does not run after a throwing constructor.
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError("cannot open database " + path + ": " + msg);
    }
    sqlite3_busy_timeout(db_, 5000);
}

Db::~Db() { sqlite3_close(db_); }

void Db::exec(std::string_view sql) {
    char* err = nullptr;
    std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw DbError(msg);
    }
}

std::int64_t Db::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

Statement::Statement(Db& db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &st_, nullptr) != SQLITE_OK)
        throw DbError(std::string("prepare failed: ") + sqlite3_errmsg(db.handle()));
}

Statement::~Statement() { sqlite3_finalize(st_); }

Statement& Statement::bind(int index, std::int64_t v) {
    if (sqlite3_bind_int64(st_, index, v) != SQLITE_OK) throw DbError(sqlite3_errmsg(db_.handle()));
    return *this;
}

Statement& Statement::bind(int index, std::string_view v) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need only live until this call
    // returns.
    if (sqlite3_bind_text64(st_, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        throw DbError(sqlite3_errmsg(db_.handle()));
    return *this;
}

Statement& Statement::bind(int index, const std::optional<int>& v) {
    return v ? bind(index, static_cast<std::int64_t>(*v)) : bindNull(index);
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(st_, index) != SQLITE_OK) throw DbError(sqlite3_errmsg(db_.handle()));
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DbError(std::string("step failed: ") + sqlite3_errmsg(db_.handle()));
}

void Statement::run() {
    while (step()) {
    }
}

std::int64_t Statement::getInt(int col) const { return sqlite3_column_int64(st_, col); }

std::string Statement::getText(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    // The length is asked for after the text conversion and keeps embedded zero bytes; NULL
    // becomes an empty string.
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st_, col))) : std::string();
}

bool Statement::isNull(int col) const { return sqlite3_column_type(st_, col) == SQLITE_NULL; }

std::optional<int> Statement::getOptionalInt(int col) const {
    if (isNull(col)) return std::nullopt;
    return static_cast<int>(getInt(col));
}

// IMMEDIATE takes the write lock at the start, so any wait for another writer happens here.
Transaction::Transaction(Db& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (!done_) {
        // An exception escaping a destructor would terminate the program.
        try {
            db_.exec("ROLLBACK");
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    db_.exec("COMMIT");
    // Set only after COMMIT succeeded; if it throws, the destructor still tries to roll back.
    done_ = true;
}

}  // namespace panel
