/*
 * Runs LocalStore through real folders, file systems and processes, and checks what is left on
 * disk as well as what the store answers. The executable has two roles: started plainly it runs
 * the Qt tests, and started with --writer it becomes a child that fills a store, which the
 * two-process and killed-writer tests launch from their own application path. Tests that look at
 * files or open them again first close the store by ending an inner scope, so what passes from one
 * phase to the next is the folder's content. Small helpers mount a tmpfs, list a folder and have
 * SQLite judge the file through a separate connection.
 */
#include "localstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <csignal>
#include <iostream>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using kovena::LocalStore;
using namespace Qt::StringLiterals;

namespace {

// Child mode: write <count> keys "<prefix>-<i>" one after another, reporting each on stdout.
int runWriter(const QString &folder, const QString &prefix, int count)
{
    LocalStore store(folder);
    // The parent compares the exit code with 0, so a store that did not open shows up there as 3
    // instead of as missing keys later.
    if (!store.isOpen())
        return 3;
    for (int i = 0; i < count; ++i) {
        // For prefix a and i 7 this stores "value 7 ✓ «a»" under a-7. The two-process test builds
        // the same texts again to compare, so both places have to change together.
        store.setValue(QStringLiteral("%1-%2").arg(prefix).arg(i), QStringLiteral("value %1 ✓ «%2»").arg(i).arg(prefix));
        // The number goes out after setValue has returned, and endl flushes it into the pipe at
        // once. The killed-writer test relies on this order: a number it has read stands for a
        // write that was already finished.
        std::cout << i << std::endl;
    }
    return 0;
}

// Opens its own read-only connection and runs SQLite's integrity check. One row is enough, because
// a sound database answers with the single row "ok" and a damaged one with its first problem. If
// the file cannot be opened or queried, the text stays "cannot check", which fails a comparison
// with "ok" too.
QString integrity(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    QString result = QStringLiteral("cannot check");
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    // The column text belongs to the statement, so it is copied into the QString before this call.
    // The statement has to go before the connection, since sqlite3_close refuses to close while
    // one is left.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

/**
 * A temporary folder that is a file system of its own (tmpfs) with the given mount options,
 * for as long as the object lives. Mounting needs the right to; mounted() says whether it worked.
 */
class MountedFolder
{
public:
    // Tries to mount for the superuser only. For anyone else, and on systems other than Unix,
    // m_mounted stays false and path() is an ordinary temporary folder, so a test has to ask
    // mounted() before it counts on the options.
    explicit MountedFolder(const QString &options)
    {
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            m_mounted = mount(QStringLiteral("-o"), options);
#else
        Q_UNUSED(options)
#endif
    }
    ~MountedFolder()
    {
        // This body runs before m_dir is destroyed, so the file system is gone by the time
        // QTemporaryDir removes the folder; a mount point could not be removed. Stores and files
        // inside must be closed by then, or umount finds it busy. Declaring the MountedFolder
        // before them gives that order.
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_dir.path()});
    }
    // A copy would unmount the same folder a second time.
    MountedFolder(const MountedFolder &) = delete;
    MountedFolder &operator=(const MountedFolder &) = delete;

    [[nodiscard]] bool mounted() const
    {
        return m_mounted;
    }
    [[nodiscard]] QString path() const
    {
        return m_dir.path();
    }
    // Changes the options of the mounted file system and keeps its files: "ro" becomes
    // "remount,ro".
    bool remount(const QString &options)
    {
        return mount(QStringLiteral("-o"), QStringLiteral("remount,") + options);
    }

private:
    bool mount(const QString &flag, const QString &options)
    {
        QProcess process;
        process.start(
            QStringLiteral("mount"),
            {QStringLiteral("-t"), QStringLiteral("tmpfs"), flag, options, QStringLiteral("tmpfs"), m_dir.path()});
        // A mount command that is missing, crashes, takes over ten seconds or exits with an error
        // counts as not mounted.
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    bool m_mounted = false;
};

/** Every entry of @p folder with its size, to see that nothing was added, moved or grew. */
QStringList listing(const QString &folder)
{
    QStringList entries;
    // Sorting by name makes two listings comparable entry by entry, and hidden files are included
    // so that a stray one would show.
    const QFileInfoList infos =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : infos)
        entries.append(info.fileName() + QLatin1Char(' ') + QString::number(info.size()));
    return entries;
}

} // namespace

// Each private slot is a test that Qt Test calls by itself, and a slot ending in _data supplies
// the rows for the slot of the same name without that ending.
class TestLocalStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsExactTextsAcrossReopening_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("json") << "kovena-app-settings" << "{\"preset\":\"site\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":1}";
        QTest::newRow("empty value") << "room-last-id" << "";
        QTest::newRow("russian and emoji") << "kovena-x" << "Привет — «ёлка» 🔥\n\tконец";
        QTest::newRow("quotes and sql") << "k'\"; DROP TABLE kv; --" << "'); DELETE FROM kv; --";
        // The length is given because a conversion that looks for the end of the text would stop
        // at the NUL and keep just "a". The row holds three characters: a, NUL and b.
        QTest::newRow("nul inside") << "kovena-nul" << QString::fromUtf8("a\0b", 3);
    }

    void keepsExactTextsAcrossReopening()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir dir;
        {
            LocalStore store(dir.path());
            QVERIFY(store.isOpen());
            QVERIFY(!store.value(key).has_value());
            store.setValue(key, value);
            // Comparing with a filled optional tells a stored text from an absent key, which a
            // comparison through a fallback could hide.
            QCOMPARE(store.value(key), std::optional<QString>(value));
        }
        LocalStore reopened(dir.path());
        QCOMPARE(reopened.value(key), std::optional<QString>(value));
        // The key exists by now, so this write has to replace the old value. The fallback "x"
        // below differs from "second", so a lost row would be noticed, and after remove the
        // fallback itself must come back.
        reopened.setValue(key, QStringLiteral("second"));
        QCOMPARE(reopened.value(key, QStringLiteral("x")), QStringLiteral("second"));
        reopened.remove(key);
        QCOMPARE(reopened.value(key, QStringLiteral("fallback")), QStringLiteral("fallback"));
    }

    void createsAMissingFolder()
    {
        QTemporaryDir dir;
        // Neither a nor a/b exists yet, so the store has to create three levels. The file must be
        // there after opening alone, without a write.
        const QString nested = dir.filePath(QStringLiteral("a/b/ru.kovena.desktop"));
        LocalStore store(nested);
        QVERIFY(store.isOpen());
        QVERIFY(QFile::exists(QDir(nested).filePath(QString::fromLatin1(LocalStore::fileName))));
    }

    // The folder holds the sealed token, the cookies and the drafts: it and every file in it are
    // the user's alone, made so, and mended so where an older version made them for all to read.
    void filesAreTheUsersAlone()
    {
#ifndef Q_OS_UNIX
        QSKIP("Windows keeps others out of the per-user folder by its access list");
#else
        // The mask keeps the permission bits with setuid, setgid and sticky, and drops the file
        // type. A path that cannot be examined gives -1, which matches no expected mode.
        const auto mode = [](const QString &path) {
            struct stat info {};
            return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
        };
        // Lists the folder itself as "." and then everything below it, with modes in octal, such
        // as "web/Default 700". Sorting removes the dependence on directory order, and the
        // expected lists must follow it: "web 700" comes before "web/Default 700" because a space
        // sorts before a slash.
        const auto modes = [&](const QString &folder) {
            QStringList out{u"."_s + QString::number(mode(folder), 8)};
            QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (entries.hasNext()) {
                const QString path = entries.next();
                out.append(QDir(folder).relativeFilePath(path) + u" "_s + QString::number(mode(path), 8));
            }
            out.sort();
            return out;
        };
        QTemporaryDir dir;
        const QString fresh = dir.filePath(u"fresh"_s);
        {
            LocalStore store(fresh);
            store.setValue(u"k"_s, u"v"_s);
            // The journals exist while the store is open.
            QCOMPARE(modes(fresh), (QStringList{u".700"_s, u"kovena.sqlite 600"_s,
                                                u"kovena.sqlite-shm 600"_s, u"kovena.sqlite-wal 600"_s}));
        }

        // As an older version left it: the folder and the web profile's for all to read.
        const QString old = dir.filePath(u"old"_s);
        {
            LocalStore store(old);
            store.setValue(u"k"_s, u"v"_s);
        }
        // The test makes this subtree itself, so the store has to tighten entries that it did not
        // create.
        QVERIFY(QDir(old).mkpath(u"web/Default"_s));
        QFile cookies(old + u"/web/Default/Cookies"_s);
        QVERIFY(cookies.open(QIODevice::WriteOnly));
        cookies.close();
        // The modes are set outright, so the starting point does not depend on the umask of
        // whoever runs the test.
        for (const QString &path : {old, old + u"/web"_s, old + u"/web/Default"_s})
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
        for (const QString &path : {old + u"/kovena.sqlite"_s, old + u"/web/Default/Cookies"_s})
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        {
            // Opening and reading have to be enough to mend the modes, as nothing is written here.
            LocalStore store(old);
            QCOMPARE(store.value(u"k"_s), std::optional<QString>(u"v"_s));
        }
        // The journals are absent from this list because SQLite removes them when the last
        // connection closes in good order.
        QCOMPARE(modes(old), (QStringList{u".700"_s, u"kovena.sqlite 600"_s, u"web 700"_s, u"web/Default 700"_s,
                                          u"web/Default/Cookies 600"_s}));
#endif
    }

    // A folder that cannot exist (its parent is a file): reads give the default, writes vanish.
    void unusableFolderBehavesAsEmptyStore()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Both an impossible path and a null one have to give a closed store whose methods can
        // still be called.
        for (const QString &folder : {dir.filePath(QStringLiteral("file/sub")), QString()}) {
            LocalStore store(folder);
            QVERIFY(!store.isOpen());
            store.setValue(QStringLiteral("k"), QStringLiteral("v"));
            store.remove(QStringLiteral("k"));
            QVERIFY(!store.value(QStringLiteral("k")).has_value());
            QCOMPARE(store.value(QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
        }
    }

    // A data folder the program may not write (a read-only file system, or folder and file
    // without write permission): it runs on the defaults, says nothing and changes nothing.
    void readOnlyFolderRunsOnDefaultsSilently()
    {
        // There are two ways to get a folder that refuses writes: a tmpfs remounted read-only when
        // mounting works, otherwise removed permissions, which do not bind root.
        MountedFolder mount(QStringLiteral("size=4m,mode=0755"));
        QTemporaryDir plain;
        const QString folder = mount.mounted() ? mount.path() : plain.path();
        {
            LocalStore store(folder);
            // The store needs a value and a file while writing is still possible. The scope then
            // closes it, because a file system with files open for writing cannot be remounted
            // read-only.
            QVERIFY(store.isOpen());
            store.setValue(QStringLiteral("k"), QStringLiteral("v"));
        }
        const QString file = QDir(folder).filePath(QString::fromLatin1(LocalStore::fileName));
        if (mount.mounted()) {
            QVERIFY(mount.remount(QStringLiteral("ro")));
        } else {
#ifdef Q_OS_UNIX
            if (geteuid() == 0)
                QSKIP("permissions do not hold for root, and mounting is not allowed here");
#endif
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
            // The execute bit stays so that the files inside can still be reached, while nothing
            // can be created, renamed or deleted.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QStringList before = listing(folder);
        // The pattern matches every text, so a single warning from here on fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        {
            LocalStore store(folder);
            QCOMPARE(store.value(QStringLiteral("absent"), QStringLiteral("default")), QStringLiteral("default"));
            store.setValue(QStringLiteral("k"), QStringLiteral("w"));
            store.setValue(QStringLiteral("new"), QStringLiteral("x"));
            store.remove(QStringLiteral("k"));
            // The fallback equals the stored value, so this passes whether or not the store can
            // read a read-only file. It fails if the "w" written above took hold.
            QVERIFY(store.value(QStringLiteral("k"), QStringLiteral("v")) == QStringLiteral("v"));
            QCOMPARE(store.value(QStringLiteral("new"), QStringLiteral("default")), QStringLiteral("default"));
        }
        QCOMPARE(listing(folder), before);
        // QTemporaryDir needs write permission on the folder again to delete what is in it.
        if (!mount.mounted())
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A disk that fills up: writes that do not fit are dropped without a word, nothing counts as
    // damaged, and once there is room again every value that was read back is still there.
    void fullDiskDropsWritesAndKeepsTheRest()
    {
        MountedFolder mount(QStringLiteral("size=512k,mode=0700"));
        if (!mount.mounted())
            QSKIP("a size-limited folder needs the right to mount a file system");
        const QString folder = mount.path();
        // Holds what the store has confirmed by reading it back. It is the expected content for
        // the checks during the shortage and after it.
        QMap<QString, QString> kept;
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        {
            LocalStore store(folder);
            QVERIFY(store.isOpen());
            // Eight values of 1000 letters, from a to h, fit easily into 512k, so each of them
            // must be stored.
            for (int i = 0; i < 8; ++i) {
                const QString key = QStringLiteral("before-%1").arg(i);
                store.setValue(key, QString(1000, QLatin1Char('a' + i)));
                QCOMPARE(store.value(key), std::optional<QString>(QString(1000, QLatin1Char('a' + i))));
                kept.insert(key, QString(1000, QLatin1Char('a' + i)));
            }
            // Another program takes the rest of the disk.
            QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'f');
            // QFile buffers, so a full disk may show at the flush and not at the write. The loop
            // takes whole blocks until either of them fails.
            while (filler.write(block) == block.size() && filler.flush()) { }
            filler.close();
            int dropped = 0;
            // Some of these writes may still fit into space the store's files already hold, so the
            // test does not predict which ones fail. It reads each value back and counts it as
            // kept or dropped; the letters repeat after 26, but the keys do not.
            for (int i = 0; i < 40; ++i) {
                const QString key = QStringLiteral("full-%1").arg(i);
                const QString value = QString(3000, QLatin1Char('A' + i % 26));
                store.setValue(key, value);
                if (store.value(key) == value)
                    kept.insert(key, value);
                else
                    ++dropped;
            }
            // Without at least one dropped write the test would pass without having met a full
            // disk.
            QVERIFY2(dropped > 0, "the disk never filled up");
            // Failed writes must not have harmed earlier values, so all kept ones are read again
            // while the disk is still full.
            for (auto it = kept.cbegin(); it != kept.cend(); ++it)
                QCOMPARE(store.value(it.key()), std::optional<QString>(it.value()));
            // A second copy of the program opening the store on the full disk changes nothing.
            LocalStore second(folder);
            QCOMPARE(second.value(QStringLiteral("absent"), QStringLiteral("default")), QStringLiteral("default"));
        }
        QVERIFY(QDir(folder).entryList({QStringLiteral("kovena.sqlite.damaged-*")}, QDir::Files).isEmpty());
        // The room has to come back before the store is opened again, since the writing check at
        // the end needs it.
        QVERIFY(QFile::remove(QDir(folder).filePath(QStringLiteral("filler"))));
        LocalStore store(folder);
        QVERIFY(store.isOpen());
        QCOMPARE(integrity(QDir(folder).filePath(QString::fromLatin1(LocalStore::fileName))), QStringLiteral("ok"));
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            QCOMPARE(store.value(it.key()), std::optional<QString>(it.value()));
        store.setValue(QStringLiteral("after"), QStringLiteral("room again"));
        QCOMPARE(store.value(QStringLiteral("after")), std::optional<QString>(QStringLiteral("room again")));
    }

    // A damaged store file is moved aside once, with one warning, and a fresh store takes over.
    void damagedFileIsMovedAside_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("random bytes") << "random";
        QTest::newRow("a page overwritten") << "page";
    }

    void damagedFileIsMovedAside()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(LocalStore::fileName));
        if (damage == QLatin1String("page")) {
            {
                LocalStore store(dir.path());
                // 300 values of 200 letters make at least 60000 bytes, well over the 16384 that
                // the size check below asks for. Closing the store brings them from the journal
                // into the main file, where the damage is done.
                for (int i = 0; i < 300; ++i)
                    store.setValue(QStringLiteral("key-%1").arg(i), QString(200, QLatin1Char('a' + i % 26)));
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.size() > 4 * 4096);
            // Overwrites bytes 8192 to 16383. The start of the file with SQLite's header stays
            // intact, so the damage is not visible from the header, unlike in the random case.
            file.seek(2 * 4096);
            file.write(QByteArray(2 * 4096, '\x5a'));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray noise(4096, Qt::Uninitialized);
            for (char &c : noise)
                c = char(QRandomGenerator::global()->bounded(256));
            file.write(noise);
        }
        // The bytes are taken before LocalStore sees the file, to prove later that it was moved
        // and not altered.
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        const QByteArray damagedBytes = damaged.readAll();
        damaged.close();

        // This has to be set before the store opens. Qt Test also fails the test if the expected
        // warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^damaged database moved aside: .*kovena\\.sqlite\\.damaged-\\d{8}-\\d{6}$")));
        {
            LocalStore store(dir.path());
            QVERIFY(store.isOpen());
            store.setValue(QStringLiteral("k"), QStringLiteral("v"));
            QCOMPARE(store.value(QStringLiteral("k")), std::optional<QString>(QStringLiteral("v")));
        }
        // The damaged bytes are kept for whoever wants to look, and the fresh store lasts.
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("kovena.sqlite.damaged-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damagedBytes);
        // Opening once more must find the fresh store sound: the value is there and no second file
        // has been put aside.
        LocalStore again(dir.path());
        QCOMPARE(again.value(QStringLiteral("k")), std::optional<QString>(QStringLiteral("v")));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("kovena.sqlite.damaged-*")}, QDir::Files).size(), 1);
    }

    // A store another program holds is not damaged: nothing is moved, the values stay.
    void lockedStoreIsLeftInPlace()
    {
        QTemporaryDir dir;
        {
            LocalStore store(dir.path());
            store.setValue(QStringLiteral("k"), QStringLiteral("v"));
        }
        sqlite3 *other = nullptr;
        const QByteArray path = dir.filePath(QString::fromLatin1(LocalStore::fileName)).toUtf8();
        QCOMPARE(sqlite3_open(path.constData(), &other), SQLITE_OK);
        // Exclusive locking keeps even readers out until this connection closes.
        QCOMPARE(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                     "UPDATE kv SET value = 'w' WHERE key = 'k'; COMMIT",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        {
            // It waits for the lock as long as a write would, then goes on without the store.
            LocalStore store(dir.path());
            QVERIFY(!store.isOpen());
            QCOMPARE(store.value(QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
        }
        // The lock lasts until here, so the store can be opened normally below.
        sqlite3_close(other);
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("kovena.sqlite.damaged-*")}, QDir::Files).isEmpty());
        LocalStore store(dir.path());
        QCOMPARE(store.value(QStringLiteral("k")), std::optional<QString>(QStringLiteral("w")));
    }

    void twoProcessesWritingAtOnceLoseNoKey()
    {
        QTemporaryDir dir;
        constexpr int count = 300;
        QProcess a, b;
        // Both children are started before either is waited for, so that their writes overlap.
        // They share the folder but not the keys: a-0 to a-299 and b-0 to b-299.
        for (auto [process, prefix] : {std::pair{&a, "a"}, std::pair{&b, "b"}}) {
            process->start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--writer"), dir.path(), QString::fromLatin1(prefix), QString::number(count)});
        }
        QVERIFY(a.waitForFinished(60000));
        QVERIFY(b.waitForFinished(60000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        LocalStore store(dir.path());
        for (const char *prefix : {"a", "b"}) {
            for (int i = 0; i < count; ++i)
                QCOMPARE(store.value(QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(i)),
                         std::optional<QString>(QStringLiteral("value %1 ✓ «%2»").arg(i).arg(QLatin1String(prefix))));
        }
    }

    // Killing a writer mid-stream must leave a sound store holding every key it reported written.
    void killedWriterLeavesASoundStore()
    {
        QTemporaryDir dir;
        QProcess writer;
        // The count is far above the 200 reports awaited, so that the child is still writing when
        // it is killed.
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--writer"), dir.path(), QStringLiteral("k"), QStringLiteral("100000")});
        QVERIFY(writer.waitForStarted());
        int reported = -1;
        // The outer loop waits up to ten seconds for output and the inner one takes every complete
        // line, keeping the last number. It may run past 200: if 198 to 230 arrive together,
        // reported ends at 230 and keys 0 to 230 are checked.
        while (reported < 200 && writer.waitForReadyRead(10000)) {
            while (writer.canReadLine())
                reported = writer.readLine().trimmed().toInt();
        }
        QVERIFY(reported >= 200);
        // On Unix this is SIGKILL, so the child gets no chance to close its store or tidy its
        // journal.
        writer.kill();
        QVERIFY(writer.waitForFinished());
        const QString file = QDir(dir.path()).filePath(QString::fromLatin1(LocalStore::fileName));
        // The store opens first and meets whatever the kill left behind; the integrity check then
        // looks at the same file through its own connection.
        LocalStore store(dir.path());
        QVERIFY(store.isOpen());
        QCOMPARE(integrity(file), QStringLiteral("ok"));
        for (int i = 0; i <= reported; ++i)
            QVERIFY(store.value(QStringLiteral("k-%1").arg(i)).has_value());
        store.setValue(QStringLiteral("after"), QStringLiteral("crash"));
        QCOMPARE(store.value(QStringLiteral("after")), std::optional<QString>(QStringLiteral("crash")));
    }
};

int main(int argc, char **argv)
{
    // A writer call has five arguments: program, flag, folder, prefix and count. It returns before
    // a QCoreApplication exists, so LocalStore has to work without one here.
    if (argc == 5 && QByteArray(argv[1]) == "--writer")
        return runWriter(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
    QCoreApplication app(argc, argv);
    TestLocalStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localstore.moc"
