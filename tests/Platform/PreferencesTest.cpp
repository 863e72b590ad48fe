/*
 * Exercises the JSON preference suites and the file writer: typed values, change signals, merging
 * between processes, and what happens when the disk is full, the file is damaged or its lock is
 * held. Two suites opened on one path stand in for two processes, and a fresh suite on that path
 * shows what reached the file rather than what a suite holds in memory. Each test works under a
 * TempHome, declared before the local suites and helpers so that it outlives them. The helpers
 * between the tests mount a small disk, hold a lock from a thread, or switch writes to the
 * background.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include <QElapsedTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/AppPaths.h"
#include "Platform/Preferences.h"
#include "Platform/SlowDisk.h"
#include "Platform/WidgetCenter.h"
#include "Support/Faults.h"
#include "Support/TestEnvironment.h"

using testing_support::TempHome;

// A value's type survives the file: 42 comes back as a 64-bit integer and 2.0 as a double, though
// both are whole numbers. An integer may be read as a double, but a number is not returned as
// text.
TEST(Preferences, TypedValuesRoundTripAndMissingKeysAreEmpty)
{
    TempHome home;
    auto& suite = PreferenceSuite::standard();

    EXPECT_FALSE(suite.contains(QStringLiteral("hasCompletedOnboarding")));
    // Without a default the result is an empty optional, so a caller can tell a missing key from a
    // stored false; with a default, a missing key gives that default.
    EXPECT_FALSE(suite.boolValue(QStringLiteral("hasCompletedOnboarding")).has_value());
    EXPECT_TRUE(suite.boolValue(QStringLiteral("hasCompletedOnboarding"), true));

    suite.setValue(QStringLiteral("flag"), false);
    suite.setValue(QStringLiteral("count"), 42);
    suite.setValue(QStringLiteral("ratio"), 2.0);
    suite.setValue(QStringLiteral("name"), QStringLiteral("Café"));
    // The length is passed because the first byte is zero: without it the array would end there
    // and be empty.
    suite.setValue(QStringLiteral("blob"), QByteArray("\x00\x01\xFF", 3));
    suite.setValue(QStringLiteral("list"), QVariantList { 1, QStringLiteral("dos"), true });
    suite.setValue(QStringLiteral("map"), QVariantMap { { QStringLiteral("a"), 1.5 }, { QStringLiteral("b"), QStringLiteral("x") } });

    // Read back through a fresh suite on the same file, as a new launch would.
    PreferenceSuite::resetShared();
    // The shared suite was just reset, so the reference `suite` must not be used past this point.
    auto& reopened = PreferenceSuite::standard();
    ASSERT_TRUE(reopened.boolValue(QStringLiteral("flag")).has_value());
    EXPECT_FALSE(*reopened.boolValue(QStringLiteral("flag")));
    EXPECT_EQ(reopened.integerValue(QStringLiteral("count")), 42);
    EXPECT_EQ(reopened.value(QStringLiteral("count")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(reopened.value(QStringLiteral("ratio")).typeId(), QMetaType::Double);
    EXPECT_EQ(reopened.doubleValue(QStringLiteral("ratio")), 2.0);
    EXPECT_EQ(reopened.doubleValue(QStringLiteral("count")), 42.0);
    EXPECT_EQ(reopened.stringValue(QStringLiteral("name")), QStringLiteral("Café"));
    EXPECT_FALSE(reopened.stringValue(QStringLiteral("count")).has_value());
    EXPECT_EQ(reopened.dataValue(QStringLiteral("blob")), QByteArray("\x00\x01\xFF", 3));
    const auto list = reopened.listValue(QStringLiteral("list"));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 3);
    EXPECT_EQ(list->at(1).toString(), QStringLiteral("dos"));
    const auto map = reopened.mapValue(QStringLiteral("map"));
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->value(QStringLiteral("a")).toDouble(), 1.5);

    reopened.remove(QStringLiteral("count"));
    EXPECT_FALSE(reopened.contains(QStringLiteral("count")));
    // Setting an invalid QVariant removes the key; setValues and setValuesDeferred follow the same
    // rule.
    reopened.setValue(QStringLiteral("name"), QVariant());
    EXPECT_FALSE(reopened.contains(QStringLiteral("name")));
}

// Both suites use the same key on purpose: if they shared a file or a cache, EUR would replace USD
// and the first check would fail.
TEST(Preferences, TheTwoSuitesAreSeparateFilesUnderTheHome)
{
    TempHome home;
    PreferenceSuite::standard().setValue(QStringLiteral("baseCurrencyCode"), QStringLiteral("USD"));
    PreferenceSuite::appGroup().setValue(QStringLiteral("baseCurrencyCode"), QStringLiteral("EUR"));
    EXPECT_EQ(PreferenceSuite::standard().stringValue(QStringLiteral("baseCurrencyCode")), QStringLiteral("USD"));
    EXPECT_EQ(PreferenceSuite::appGroup().stringValue(QStringLiteral("baseCurrencyCode")), QStringLiteral("EUR"));
    EXPECT_TRUE(PreferenceSuite::standard().filePath().startsWith(home.path()));
    EXPECT_TRUE(PreferenceSuite::appGroup().filePath().startsWith(AppPaths::appGroupContainer()));
    EXPECT_TRUE(AppPaths::appGroupContainer().endsWith(QStringLiteral("group.com.brisota.Cofrelo")));
    EXPECT_TRUE(AppPaths::applicationSupport().startsWith(home.path()));
}

TEST(Preferences, ChangeSignalNamesTheKey)
{
    TempHome home;
    auto& suite = PreferenceSuite::appGroup();
    // The spy must be attached before the first change, since it counts only what is emitted
    // afterwards. One set and one removal that finds its key make two signals.
    QSignalSpy spy(&suite, &PreferenceSuite::valueChanged);
    suite.setValue(QStringLiteral("appThemeColor"), QStringLiteral("#34C759"));
    suite.remove(QStringLiteral("appThemeColor"));
    suite.remove(QStringLiteral("appThemeColor")); // already gone: no signal
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("appThemeColor"));
}

TEST(Preferences, SeveralValuesAreWrittenTogetherAndEachKeyIsReported)
{
    TempHome home;
    auto& suite = PreferenceSuite::standard();
    // Set before the spy exists, so that it is not counted and the batch below has a key to
    // remove.
    suite.setValue(QStringLiteral("dash_totalIncome"), 5.0);
    QSignalSpy spy(&suite, &PreferenceSuite::valueChanged);
    suite.setValues({ { QStringLiteral("dash_totalExpense"), 12.5 },
        { QStringLiteral("dash_totalIncome"), QVariant() },
        { QStringLiteral("absentKey"), QVariant() } });
    ASSERT_EQ(spy.count(), 2); // the absent key was not there to remove
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("dash_totalExpense"));
    EXPECT_EQ(spy.at(1).at(0).toString(), QStringLiteral("dash_totalIncome"));

    // No synchronize comes first: setValues has written the file by the time it returns. The text
    // check also relies on one space after the colon.
    QFile file(suite.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.contains("\"dash_totalExpense\": 12.5"));
    EXPECT_FALSE(written.contains("dash_totalIncome"));
}

TEST(Preferences, WritesReachTheFileAndOutsideWritesAreSeen)
{
    TempHome home;
    auto& suite = PreferenceSuite::appGroup();
    suite.setValue(QStringLiteral("widgetKey"), 7);

    QFile file(suite.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\"widgetKey\": 7"));
    // A QFile that is still open refuses a second open, so it is closed before it is opened for
    // writing.
    file.close();

    // Another process rewrites the file; a synchronize picks its value up.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The padding makes this file clearly longer than the one the suite wrote.
    // AWriteMergesIntoWhatAnotherProcessWroteMeanwhile covers a change that leaves the size alone.
    file.write("{\n  \"widgetKey\": 8,\n  \"fromWidget\": true, \"padding\": \"xxxxxxxxxxxx\"\n}\n");
    file.close();
    suite.synchronize();
    EXPECT_EQ(suite.integerValue(QStringLiteral("widgetKey")), 8);
    EXPECT_EQ(suite.boolValue(QStringLiteral("fromWidget")), true);
}

// Covers the reading side only: text that is not JSON gives a suite without keys instead of a
// failure. What becomes of the damaged file is checked in
// AFileThatCannotBeReadIsKeptAsideAndTheKnownValuesStay.
TEST(Preferences, AnUnreadableFileReadsAsEmpty)
{
    TempHome home;
    const QString path = home.path() + QStringLiteral("/broken.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();
    PreferenceSuite suite(path);
    EXPECT_TRUE(suite.keys().isEmpty());
    EXPECT_FALSE(suite.contains(QStringLiteral("anything")));
}

// A deferred set changes the values in memory and sends its signals at once. The file follows by
// one of three ways, each checked here: the delay in the event loop, the next immediate write, or
// the end of the suite.
TEST(Preferences, DeferredWritesReadBackAtOnceAndReachTheFileLaterOrWhenTheSuiteEnds)
{
    TempHome home;
    auto& suite = PreferenceSuite::standard();
    suite.setValue(QStringLiteral("kept"), 1);
    // Opens the file anew on each call, so a check sees what is on disk now, even after a write
    // has put a new file in its place.
    const auto fileText = [&suite] {
        QFile file(suite.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    QSignalSpy spy(&suite, &PreferenceSuite::valueChanged);
    suite.setValuesDeferred({ { QStringLiteral("dash_totalIncome"), 5 },
        { QStringLiteral("kept"), QVariant() },
        { QStringLiteral("absentKey"), QVariant() } });
    ASSERT_EQ(spy.count(), 2);
    // The int is already a 64-bit integer in memory, the type it would have if read from the file,
    // so callers see no difference before and after the write.
    EXPECT_EQ(suite.value(QStringLiteral("dash_totalIncome")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(suite.integerValue(QStringLiteral("dash_totalIncome")), 5);
    EXPECT_FALSE(suite.contains(QStringLiteral("kept")));
    EXPECT_EQ(suite.keys(), QStringList { QStringLiteral("dash_totalIncome") });
    EXPECT_TRUE(suite.hasUnwrittenValues());
    // The file still holds the state before the batch: the removed key is there and the new one is
    // not.
    EXPECT_TRUE(fileText().contains("\"kept\": 1"));
    EXPECT_FALSE(fileText().contains("dash_totalIncome"));

    // The event loop writes them once the delay has passed.
    EXPECT_TRUE(testing_support::serveUntil([&suite] { return !suite.hasUnwrittenValues(); },
        3 * PreferenceSuite::deferredWriteDelayMs));
    EXPECT_TRUE(fileText().contains("\"dash_totalIncome\": 5"));
    EXPECT_FALSE(fileText().contains("kept"));

    // An immediate write carries the deferred values with it; the suite's end writes the rest.
    suite.setValuesDeferred({ { QStringLiteral("dash_totalExpense"), 2.5 } });
    suite.setValue(QStringLiteral("name"), QStringLiteral("Café"));
    EXPECT_FALSE(suite.hasUnwrittenValues());
    EXPECT_TRUE(fileText().contains("\"dash_totalExpense\": 2.5"));
    // The event loop does not run between this line and the reset, so the delay cannot write these
    // values; only the suite's end can.
    suite.setValuesDeferred({ { QStringLiteral("dash_totalExpense"), 7.5 }, { QStringLiteral("name"), QVariant() } });
    PreferenceSuite::resetShared();
    auto& reopened = PreferenceSuite::standard();
    EXPECT_EQ(reopened.doubleValue(QStringLiteral("dash_totalExpense")), 7.5);
    EXPECT_FALSE(reopened.contains(QStringLiteral("name")));
    // This key was last set two writes ago; it shows that a later write keeps the keys it does not
    // change.
    EXPECT_EQ(reopened.integerValue(QStringLiteral("dash_totalIncome")), 5);
}

namespace {

// Gives empty bytes for a file that cannot be opened as well as for an empty one, so a test that
// must tell them apart has to check the file itself.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT macros return from the function they stand in, so a failure here ends this helper and
// not the calling test. The file is closed on return, which hands its bytes to the system before a
// suite reads them.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A small tmpfs for the life of the object; mounted() is false where mounting is not allowed
// (testing_support::failureWhereItMayMount runs the test again where it is).
class SmallDisk {
public:
    // Makes the folder first, since a mount needs an existing mount point. A refused mount is not
    // an error here: it only leaves mounted() false, and the caller must ask before relying on the
    // size limit.
    SmallDisk(const QString& path, int kilobytes)
        : m_path(path)
    {
        QDir().mkpath(path);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        m_mounted = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        // MNT_DETACH takes the disk out of the tree even while a file on it is open, so a handle
        // left behind cannot keep the folder of the temporary home busy.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

    // Writes a filler file until the disk is full.
    void fill() const
    {
        QFile filler(m_path + QStringLiteral("/filler"));
        // Unbuffered, because a buffered write would be taken into memory and report success on a
        // disk that is already full, and the loop would not see the end.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        // The last bytes a block could not take.
        while (filler.write("x", 1) == 1) {
        }
    }
    // Deleting the filler gives back the room it took; the suite's own files on the disk are left
    // alone.
    void release() const { QFile::remove(m_path + QStringLiteral("/filler")); }

private:
    QString m_path;
    bool m_mounted = false;
};

// A list nested `depth` deep around `inner`.
QByteArray nested(int depth, const QByteArray& inner = "1")
{
    // For example, nested(2) gives [[1]]. The text is built without recursion, so a depth of
    // 100,000 costs the test no stack.
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
}

} // namespace

TEST(Preferences, AFullDiskKeepsTheFileAndEveryValueUntilAWriteWorks)
{
    TempHome home;
    // The order of declaration matters: the suites below end first, then the disk is unmounted,
    // and the home is removed last.
    const SmallDisk disk(home.path() + QStringLiteral("/disk"), 64);
    if (!disk.mounted()) {
        EXPECT_EQ(testing_support::failureWhereItMayMount(), QString());
        return;
    }
    const QString path = home.path() + QStringLiteral("/disk/suite.json");
    PreferenceSuite app(path);
    for (int i = 0; i < 30; ++i)
        app.setValue(QStringLiteral("setting%1").arg(i), QStringLiteral("value %1").arg(i));
    // The exact bytes are the reference for the failed writes below. The size check makes sure
    // that there is real content to lose.
    const QByteArray before = fileBytes(path);
    ASSERT_GT(before.size(), 700);

    disk.fill();
    // Small and large writes, immediate and deferred, from this process and another one.
    app.setValue(QStringLiteral("alertsState"), QStringLiteral("seen"));
    app.setValue(QStringLiteral("large"), QString(8192, QLatin1Char('y')));
    // A removal has to survive a failed write just as a new value does, so setting0 is removed
    // here while nothing can be written.
    app.setValuesDeferred({ { QStringLiteral("setting0"), QVariant() } });
    app.synchronize();
    PreferenceSuite widget(path);
    EXPECT_EQ(widget.keys().size(), 30) << "another process reads the whole old file";
    widget.setValue(QStringLiteral("fromWidget"), true);
    EXPECT_EQ(fileBytes(path), before) << "no failed write touches the file";
    // After a failed write the suite goes on answering from memory, with the changes marked as
    // unwritten.
    EXPECT_TRUE(app.hasUnwrittenValues());
    EXPECT_EQ(app.stringValue(QStringLiteral("alertsState")), QStringLiteral("seen"));
    EXPECT_FALSE(app.contains(QStringLiteral("setting0")));

    // Room again: the next writes carry every change, and each process's keys are kept.
    disk.release();
    // The widget writes first, so the app then has to merge its own changes into a file that
    // already holds fromWidget.
    widget.synchronize();
    app.synchronize();
    EXPECT_FALSE(app.hasUnwrittenValues());
    PreferenceSuite reader(path);
    // Of the 30 settings, setting0 was removed, which leaves 29; alertsState, large and fromWidget
    // add 3.
    EXPECT_EQ(reader.keys().size(), 29 + 3);
    EXPECT_EQ(reader.stringValue(QStringLiteral("setting29")), QStringLiteral("value 29"));
    EXPECT_EQ(reader.boolValue(QStringLiteral("fromWidget")), true);
    EXPECT_EQ(reader.stringValue(QStringLiteral("large"))->size(), 8192);
    EXPECT_FALSE(reader.contains(QStringLiteral("setting0")));
}

// Each kind of damage is tried twice: once on a suite that opens the file and knows nothing yet,
// and once on a running suite that still holds the values. In both cases the damaged bytes end up
// in suite.json.bad and the suite writes a good file in their place.
TEST(Preferences, AFileThatCannotBeReadIsKeptAsideAndTheKnownValuesStay)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The cases cover text that does not parse, valid JSON whose top level is not an object,
    // nesting past the bound, and size past the bound. The 100,000 levels would exhaust the stack
    // of a reader that recursed without a limit.
    const Case cases[] = {
        { "not JSON", "{ \"a\": 1, " },
        { "not an object", "[1, 2]" },
        { "nested past the bound", "{\"deep\": " + nested(PreferenceSuite::maxDepth + 1) + "}" },
        { "nested 100,000 deep", "{\"deep\": " + nested(100000) + "}" },
        { "a list 100,000 deep alone", nested(100000) },
        // Every write would read and write it whole.
        { "larger than the bound", R"({"big": ")" + QByteArray(PreferenceSuite::maxFileBytes, 'x') + "\"}" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        const QString path = home.path() + QStringLiteral("/suite.json");
        // At start: nothing to keep but the file, which is set aside.
        writeBytes(path, c.bytes);
        // The capture spans the suite's whole life, so the message is found whether it is logged
        // on opening, on writing or at the end.
        testing::internal::CaptureStderr();
        {
            PreferenceSuite suite(path);
            EXPECT_TRUE(suite.keys().isEmpty());
            suite.setValue(QStringLiteral("theme"), QStringLiteral("#34C759"));
        }
        EXPECT_NE(testing::internal::GetCapturedStderr().find("kept as suite.json.bad"), std::string::npos);
        EXPECT_EQ(fileBytes(path + QStringLiteral(".bad")), c.bytes);
        EXPECT_EQ(PreferenceSuite(path).stringValue(QStringLiteral("theme")), QStringLiteral("#34C759"));

        // While running: another process leaves a damaged file; this one writes what it knows.
        PreferenceSuite running(path);
        // This suite opened a good file, so it knows theme from the file and count from its own
        // set. Both must be back after the damage.
        running.setValue(QStringLiteral("count"), 3);
        writeBytes(path, c.bytes);
        testing::internal::CaptureStderr();
        running.synchronize();
        // The text is not checked in this half; the call is needed to end the capture, as the next
        // pass starts a new one.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(fileBytes(path + QStringLiteral(".bad")), c.bytes);
        PreferenceSuite reopened(path);
        EXPECT_EQ(reopened.stringValue(QStringLiteral("theme")), QStringLiteral("#34C759"));
        EXPECT_EQ(reopened.integerValue(QStringLiteral("count")), 3);
    }
}

TEST(Preferences, NestedValuesWithinTheBoundReadBackAndAreWrittenInLinearSize)
{
    TempHome home;
    const QString path = home.path() + QStringLiteral("/suite.json");
    // About 50 KB of lists nested as deep as allowed.
    QByteArray values;
    // Each of the 400 values is maxDepth - 1 lists deep and sits in the outer list, which makes
    // maxDepth lists beneath the object. The test above shows that maxDepth + 1 is refused.
    for (int i = 0; i < 400; ++i)
        values += (i ? ", " : "") + nested(PreferenceSuite::maxDepth - 1);
    const QByteArray original = "{\"nested\": [" + values + "]}";
    writeBytes(path, original);
    {
        PreferenceSuite suite(path);
        auto list = suite.listValue(QStringLiteral("nested"));
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(list->size(), 400);
        QVariant inner = list->at(0);
        // Peels off one list per step until the innermost is left. With a bound of 4, the value is
        // [[[1]]]: the loop runs for depth 1 and 2 and leaves [1], whose first element is then
        // checked.
        for (int depth = 1; depth < PreferenceSuite::maxDepth - 1; ++depth)
            inner = inner.toList().value(0);
        EXPECT_EQ(inner.toList().value(0).toLongLong(), 1);
        suite.setValue(QStringLiteral("other"), 1);
    }
    const QByteArray written = fileBytes(path);
    // Indenting every nested level on a line of its own would make the text grow with the square
    // of the depth. Less than twice the original size rules that out.
    EXPECT_LT(written.size(), 2 * original.size()) << written.size() << " bytes from " << original.size();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bad")));
    EXPECT_EQ(PreferenceSuite(path).listValue(QStringLiteral("nested"))->size(), 400);
}

// Both suites open before the file exists, so each learns the other's keys only by reading the
// file again as it writes.
TEST(Preferences, AWriteMergesIntoWhatAnotherProcessWroteMeanwhile)
{
    TempHome home;
    const QString path = home.path() + QStringLiteral("/suite.json");
    PreferenceSuite app(path);
    PreferenceSuite widget(path);
    app.setValue(QStringLiteral("fromApp"), 1);
    widget.setValue(QStringLiteral("fromWidget"), 2);
    // The widget removes a key that the app set and still holds in memory. The app's next write
    // must not bring it back: only what a suite changed since its last write goes over the file.
    widget.remove(QStringLiteral("fromApp"));
    app.setValue(QStringLiteral("again"), 3);
    // The same size and the same second: only reading the file again tells the change.
    widget.setValue(QStringLiteral("fromWidget"), 5);
    app.setValue(QStringLiteral("again"), 4);
    PreferenceSuite reader(path);
    // The expected list is in alphabetical order, not in the order the keys were set.
    EXPECT_EQ(reader.keys(), (QStringList { QStringLiteral("again"), QStringLiteral("fromWidget") }));
    EXPECT_EQ(reader.integerValue(QStringLiteral("fromWidget")), 5);
    EXPECT_EQ(reader.integerValue(QStringLiteral("again")), 4);
}

// Each write waits for the disk; values set as they already are must not make one, while a
// value another process changed meanwhile is still set over it.
TEST(Preferences, SettingWhatTheFileHoldsWritesNothingAndTheLastSetterStillWins)
{
    TempHome home;
    const QString path = home.path() + QStringLiteral("/suite.json");
    // A write puts a new file in place of the old one, so a changed inode number means that a
    // write took place. Zero stands for a missing file.
    const auto inode = [&] {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    PreferenceSuite app(path);
    app.setValues({ { QStringLiteral("language"), QStringLiteral("system") }, { QStringLiteral("automatic"), true },
        { QStringLiteral("nested"), QVariantMap { { QStringLiteral("a"), 1.5 } } } });
    const ino_t first = inode();
    // Proves that the first batch made the file; otherwise the comparisons below could be between
    // two missing files.
    ASSERT_NE(first, ino_t(0));

    // The cases run in order on one suite, so each starts from what the one before left. After
    // them, language is still "system", automatic is false and nested is gone.
    struct Case {
        const char* what;
        QList<std::pair<QString, QVariant>> values;
        bool rewrites;
    };
    const Case cases[] = {
        { "the same text", { { QStringLiteral("language"), QStringLiteral("system") } }, false },
        { "the same flag and map", { { QStringLiteral("automatic"), true }, { QStringLiteral("nested"), QVariantMap { { QStringLiteral("a"), 1.5 } } } }, false },
        { "a missing key removed", { { QStringLiteral("absent"), QVariant() } }, false },
        { "a changed flag", { { QStringLiteral("automatic"), false } }, true },
        { "a removed key", { { QStringLiteral("nested"), QVariant() } }, true },
    };
    for (const Case& c : cases) {
        const ino_t before = inode();
        app.setValues(c.values);
        EXPECT_EQ(inode() != before, c.rewrites) << c.what;
    }

    // Another process changes the language; this suite still holds "system" and sets it again.
    PreferenceSuite other(path);
    other.setValue(QStringLiteral("language"), QStringLiteral("en"));
    // Comparing with memory alone would find "system" unchanged and skip the write, leaving "en"
    // in the file. The value has to be compared with what the file holds now.
    app.setValue(QStringLiteral("language"), QStringLiteral("system"));
    EXPECT_EQ(PreferenceSuite(path).stringValue(QStringLiteral("language")), QStringLiteral("system"));
    // A deferred set of an unchanged value makes no write either.
    const ino_t before = inode();
    app.setValuesDeferred({ { QStringLiteral("language"), QStringLiteral("system") } });
    app.synchronize();
    EXPECT_EQ(inode(), before);
}

// A stamp replaces the file whole, closed to others, and leaves nothing beside it.
TEST(Preferences, ASignalFileIsReplacedWholeOwnerOnlyAndAloneInItsFolder)
{
    TempHome home;
    const QString folder = home.path() + QStringLiteral("/stamps");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Reload.stamp");
    // The contents are 4, then 5, then 0 bytes long, so the last pass puts a shorter content over
    // a longer one, where writing in place without truncating would leave old bytes behind.
    for (const QByteArray& bytes : { QByteArray("1 1\n"), QByteArray("22 2\n"), QByteArray() }) {
        QString error;
        ASSERT_TRUE(AppPaths::writeOwnerOnlyFile(path, bytes, &error, AppPaths::FileDurability::signal)) << qPrintable(error);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
        // Qt reports the current user's rights beside the owner's, so those two bits are masked
        // out. Any bit left for the group, for others or for execution makes the comparison fail.
        EXPECT_EQ(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("Reload.stamp") });
    }
    // A folder that is not there fails with a reason and makes nothing.
    QString error;
    // The error text was declared empty just above, so a message found in it can only come from
    // this call.
    EXPECT_FALSE(AppPaths::writeOwnerOnlyFile(folder + QStringLiteral("/none/x.stamp"), "1", &error, AppPaths::FileDurability::signal));
    EXPECT_FALSE(error.isEmpty());
}

namespace {

// Another process holding a suite's lock until released (or five seconds).
class HeldLock {
public:
    // The constructor returns only once the thread has the lock, so a test may rely on it being
    // held from the next line on.
    explicit HeldLock(const QString& suitePath)
        : m_thread([this, suitePath] {
            // A flock belongs to the open file description, not to the process. This separate open
            // therefore conflicts with the suite's own, and a thread can play the other process;
            // closing the descriptor frees the lock.
            const int fd = ::open(QFile::encodeName(suitePath + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT, 0600);
            ::flock(fd, LOCK_EX);
            m_locked = true;
            // 500 steps of 10 ms make the five seconds, after which the lock goes even if nobody
            // calls release(). A test that hangs on it therefore ends and fails on its time check.
            for (int i = 0; i < 500 && !m_release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::close(fd);
        })
    {
        while (!m_locked)
            std::this_thread::yield();
    }
    ~HeldLock() { release(); }
    // Returns after the thread has closed its descriptor, so the lock is free by then. The
    // joinable() check lets the destructor call this again after a test has done so; destroying a
    // thread that was not joined would end the program.
    void release()
    {
        m_release = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_locked { false };
    std::atomic<bool> m_release { false };
    // Must stay the last member: members are initialized in the order of their declaration, and
    // the thread uses both flags as soon as it starts.
    std::thread m_thread;
};

} // namespace

// A deferred write waits for the file (its lock, the disk) on the suite's writer, never on the
// thread that set the values: another process holds the lock here for up to five seconds.
TEST(Preferences, ADeferredWriteNeverHoldsTheCallersThreadAndMissesNoValueSetMeanwhile)
{
    TempHome home;
    const QString path = home.path() + QStringLiteral("/suite.json");
    PreferenceSuite suite(path);
    // Written before the lock is taken, so the file holds a key that can be removed while the
    // writer waits.
    suite.setValue(QStringLiteral("first"), 1);

    HeldLock held(path);
    suite.setValuesDeferred({ { QStringLiteral("deferred"), 2 } });
    QElapsedTimer served;
    served.start();
    // Past the delay the write starts and waits for the lock; this thread goes on serving.
    testing_support::serveUntil([] { return false; }, PreferenceSuite::deferredWriteDelayMs + 300);
    // These changes arrive while the writer is still busy with the earlier batch. When that write
    // ends it must not mark them as written, or they would be lost.
    suite.setValuesDeferred({ { QStringLiteral("meanwhile"), 3 }, { QStringLiteral("first"), QVariant() } });
    EXPECT_EQ(suite.integerValue(QStringLiteral("meanwhile")), 3);
    const qint64 servedMs = served.elapsed();
    held.release();
    // The limit lies below the five seconds of the held lock, so a caller that waited for the lock
    // would exceed it.
    EXPECT_LT(servedMs, 3000) << "the caller's thread waited for the file's lock";

    EXPECT_TRUE(testing_support::serveUntil([&suite] { return !suite.hasUnwrittenValues(); },
        4 * PreferenceSuite::deferredWriteDelayMs));
    PreferenceSuite reader(path);
    // The first key is absent: its removal was also set during the wait and reached the file.
    EXPECT_EQ(reader.keys(), (QStringList { QStringLiteral("deferred"), QStringLiteral("meanwhile") }));
    EXPECT_EQ(reader.integerValue(QStringLiteral("deferred")), 2);
}

namespace {

// The switch is static and applies to every suite in the process. Turning it off in the
// destructor, even when an ASSERT leaves the test early, keeps later tests writing on the caller's
// thread, as many of them expect.
struct WritesInBackground {
    WritesInBackground() { PreferenceSuite::setWritesInBackground(true); }
    ~WritesInBackground() { PreferenceSuite::setWritesInBackground(false); }
};

} // namespace

// In the app a switch's write waits for the file (its lock, the disk) on the suite's writer:
// the thread that set it goes on, reads the new value, and the widget's stamp comes only once
// the value is in the file the widget reads.
TEST(Preferences, InTheBackgroundASwitchNeverHoldsTheCallerAndTheWidgetsStampFollowsTheWrite)
{
    TempHome home;
    const WritesInBackground background;
    PreferenceSuite& shared = PreferenceSuite::appGroup();
    PreferenceSuite& standard = PreferenceSuite::standard();
    shared.setValue(QStringLiteral("sharedLanguage"), QStringLiteral("es"));
    // Waits until "es" is in the file, so that no write is still under way when the lock is taken
    // and the later change to "en" is the one that has to wait.
    shared.synchronize();
    const QString stamp = WidgetCenter::reloadStampPath();
    // A stamp left from earlier would make the check for its absence below fail.
    QFile::remove(stamp);

    HeldLock held(shared.filePath());
    QElapsedTimer caller;
    caller.start();
    shared.setValue(QStringLiteral("sharedLanguage"), QStringLiteral("en"));
    standard.setValue(QStringLiteral("appSelectedLanguage"), QStringLiteral("en"));
    WidgetCenter app;
    // The reload is asked for while the new language is only in memory. A widget that read the
    // file now would still find "es", which is why the stamp has to wait.
    app.reloadAllTimelines();
    shared.setValues({ { QStringLiteral("sharedCurrency"), QStringLiteral("EUR") } });
    EXPECT_LT(caller.elapsed(), 1000) << "the caller's thread waited for the file's lock";
    EXPECT_EQ(shared.stringValue(QStringLiteral("sharedLanguage")), QStringLiteral("en"));
    EXPECT_EQ(shared.stringValue(QStringLiteral("sharedCurrency")), QStringLiteral("EUR"));

    // The condition is never true, so the event loop runs for the full 300 ms and an early stamp
    // would have time to appear.
    testing_support::serveUntil([] { return false; }, 300);
    EXPECT_FALSE(QFile::exists(stamp)) << "the stamp came before the value reached the file";
    held.release();
    ASSERT_TRUE(testing_support::serveUntil([&] { return QFile::exists(stamp); }, 5000));
    // Read as soon as the stamp is there, without a synchronize, since a widget reads the file at
    // that moment. Only the language is checked here: the currency was set after the reload was
    // asked for and may come with a later write.
    const QByteArray onFile = fileBytes(shared.filePath());
    EXPECT_TRUE(onFile.contains("\"sharedLanguage\": \"en\"")) << onFile.constData();

    // In background mode this waits for the writer, so the file can be compared with memory from
    // here on.
    shared.synchronize();
    EXPECT_FALSE(shared.hasUnwrittenValues());
    PreferenceSuite reader(shared.filePath());
    EXPECT_EQ(reader.stringValue(QStringLiteral("sharedLanguage")), QStringLiteral("en"));
    EXPECT_EQ(reader.stringValue(QStringLiteral("sharedCurrency")), QStringLiteral("EUR")) << "a value set meanwhile was lost";
    // The standard suite has a file of its own and so a lock of its own; the lock held on the
    // shared file does not stop its write.
    EXPECT_EQ(PreferenceSuite(standard.filePath()).stringValue(QStringLiteral("appSelectedLanguage")), QStringLiteral("en"));
}

// Many values set one by one (a first launch) make few writes, none on the caller's thread, and
// the suite's end still leaves every one in the file.
TEST(Preferences, InTheBackgroundValuesSetOneByOneAllReachTheFileByTheSuitesEnd)
{
    TempHome home;
    const WritesInBackground background;
    const QString path = home.path() + QStringLiteral("/suite.json");
    {
        PreferenceSuite suite(path);
        // Written before the slow disk is set up, so this write is not counted and the file holds
        // a key to remove.
        suite.setValue(QStringLiteral("first"), 0);
        suite.synchronize();
        const testing_support::SlowDisk disk(300);
        QElapsedTimer caller;
        caller.start();
        // With the removal after the loop this makes 41 changes, which may cost no more than 3
        // syncs. The changes made while one write is under way are gathered into the next.
        for (int i = 0; i < 40; ++i)
            suite.setValue(QStringLiteral("setting%1").arg(i), i);
        suite.remove(QStringLiteral("first"));
        EXPECT_LT(caller.elapsed(), 1000) << "the caller's thread waited for the disk";
        // Counted as well as timed, since one short sync on the caller's thread could pass the
        // time check.
        EXPECT_EQ(disk.syncsOnCreatingThread(), 0);
        suite.synchronize();
        EXPECT_LE(disk.syncs(), 3) << "each value made a write of its own";
    }
    PreferenceSuite reader(path);
    EXPECT_EQ(reader.keys().size(), 40);
    EXPECT_EQ(reader.integerValue(QStringLiteral("setting39")), 39);
    EXPECT_FALSE(reader.contains(QStringLiteral("first")));
}

// A file written on a thread of its own: the caller never waits for the disk, the newest bytes
// win, and a failed write is kept and tried again.
TEST(Preferences, AFileWriterKeepsTheNewestBytesAndTriesAFailedWriteAgain)
{
    TempHome home;
    const QString path = home.path() + QStringLiteral("/settings.json");
    {
        AppPaths::FileWriter writer(path, QStringLiteral("Test settings"));
        const testing_support::SlowDisk disk(500);
        QElapsedTimer caller;
        caller.start();
        // "one" may already be on its way to the disk when the others come, but "two" can be
        // replaced by "three" before its write begins. That is why two syncs are allowed and not
        // three.
        for (const char* bytes : { "one", "two", "three" })
            writer.write(bytes);
        EXPECT_LT(caller.elapsed(), 500) << "the caller's thread waited for the disk";
        // The pending bytes are those the caller gave last, even if an older write is still under
        // way, so a reader can prefer them to the file.
        EXPECT_EQ(writer.pending(), QByteArray("three"));
        EXPECT_TRUE(writer.waitForWrites());
        EXPECT_LE(disk.syncs(), 2) << "a write not yet begun was not given up for the newer one";
        EXPECT_EQ(disk.syncsOnCreatingThread(), 0);
        EXPECT_EQ(fileBytes(path), QByteArray("three"));
    }

    // The folder is missing: the write fails and its bytes stay for the next try.
    const QString folder = home.path() + QStringLiteral("/later");
    // Creating the writer does not fail on a missing folder and does not make it; the error
    // appears only when the write is waited for.
    AppPaths::FileWriter writer(folder + QStringLiteral("/settings.json"), QStringLiteral("Test settings"));
    writer.write("four");
    QString error;
    EXPECT_FALSE(writer.waitForWrites(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(writer.pending(), QByteArray("four"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // No new write() comes in between: waiting again is itself what tries the kept bytes once
    // more.
    EXPECT_TRUE(writer.waitForWrites(&error)) << qPrintable(error);
    // An empty optional means that nothing waits to be written, which differs from waiting to
    // write an empty file.
    EXPECT_FALSE(writer.pending().has_value());
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/settings.json")), QByteArray("four"));
}

// Another process of the app holds the lock and is stopped (Ctrl-Z, a debugger): the suite
// opens and takes values within the bound, reads without the lock, and writes what waited once
// the lock is free, or at its end without it.
TEST(Preferences, ALockHeldByAStoppedProcessNeverHoldsASuiteLongerThanTheBound)
{
    using testing_support::endsWithin;
    using testing_support::StoppedLockHolder;
    TempHome home;
    const QString path = home.path() + QStringLiteral("/suite.json");
    const QString lock = path + QStringLiteral(".lock");
    PreferenceSuite(path).setValue(QStringLiteral("theme"), QStringLiteral("#34C759"));
    // The time a suite may wait for the lock plus two seconds of slack for a loaded machine.
    const int bound = PreferenceSuite::lockWaitMs + 2000;
    QElapsedTimer elapsed;

    // Ended while the lock is still held: written without it.
    {
        // Declared outside the timed function, so the holder outlives the suite made in there and
        // the suite has to end with the lock still taken.
        StoppedLockHolder holder({ lock });
        ASSERT_TRUE(holder.isHolding());
        // The last argument frees the lock, so that a suite stuck on it can end and the test can
        // fail instead of hanging.
        const bool ended = endsWithin(
            2 * bound,
            [&] {
                elapsed.start();
                PreferenceSuite suite(path);
                EXPECT_LT(elapsed.elapsed(), bound) << "the suite waited for the lock beyond its bound";
                EXPECT_EQ(suite.stringValue(QStringLiteral("theme")), QStringLiteral("#34C759")) << "read without the lock";
                elapsed.restart();
                // Opening the suite has already met the held lock, so neither set waits for it
                // again. Two waits per change would freeze a caller that sets many values.
                suite.setValue(QStringLiteral("count"), 1);
                suite.setValue(QStringLiteral("count"), 2);
                EXPECT_LT(elapsed.elapsed(), 500) << "a write waited again for a lock known to be held";
                EXPECT_TRUE(suite.hasUnwrittenValues());
                // The reason is kept apart from a failed write: `locked` means that the lock is
                // missing, while a write over the size bound gives `failed`.
                EXPECT_EQ(suite.writeWait(), PreferenceSuite::WriteWait::locked);
                EXPECT_EQ(suite.integerValue(QStringLiteral("count")), 2);
            },
            [&] { holder.release(); });
        ASSERT_TRUE(ended) << "a suite waited for the lock of a stopped process without limit";
    }
    // The suite ended under the held lock, and this value shows that its end wrote all the same.
    // It is 2, the later of the two sets.
    EXPECT_EQ(PreferenceSuite(path).integerValue(QStringLiteral("count")), 2);

    // Freed while it runs: what waited is written by the next write and by the writer's retry.
    for (const bool background : { false, true }) {
        SCOPED_TRACE(background ? "writes in the background" : "writes on the caller's thread");
        // Each pass has a key of its own, so the second cannot pass on the value that the first
        // left in the file.
        const QString key = background ? QStringLiteral("background") : QStringLiteral("caller");
        StoppedLockHolder holder({ lock });
        ASSERT_TRUE(holder.isHolding());
        // Held by a pointer outside the lambda, because the suite is opened while the lock is
        // taken and must live on until after the release.
        std::unique_ptr<PreferenceSuite> suite;
        ASSERT_TRUE(endsWithin(
            bound, [&] { suite = std::make_unique<PreferenceSuite>(path); }, [&] { holder.release(); }));
        PreferenceSuite::setWritesInBackground(background);
        elapsed.start();
        suite->setValue(key, QStringLiteral("set while locked"));
        EXPECT_LT(elapsed.elapsed(), 500);
        holder.release();
        // With writes on the caller's thread, something has to start the next write. In the
        // background nothing is called, since there the writer has to try again on its own.
        if (!background)
            suite->synchronize();
        // Checked before the suite ends, because its end writes whatever is left and would hide a
        // retry that never came.
        EXPECT_TRUE(testing_support::serveUntil([&] { return !suite->hasUnwrittenValues(); }, bound)) << "never written once free";
        EXPECT_EQ(suite->writeWait(), PreferenceSuite::WriteWait::none);
        PreferenceSuite::setWritesInBackground(false);
        suite.reset();
        const PreferenceSuite reader(path);
        EXPECT_EQ(reader.stringValue(key), QStringLiteral("set while locked"));
        EXPECT_EQ(reader.integerValue(QStringLiteral("count")), 2);
    }
}

// The app holds every setting; the file is damaged, and another process that could read nothing
// keeps it aside and writes its own keys. The app writes everything it knows back, and what the
// other process wrote stays.
TEST(Preferences, AFileDamagedWhileTheAppRunsGetsTheAppsSettingsBack)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> damage;
    };
    // The named pipe is the case that could hang: opening a pipe for reading blocks until somebody
    // opens it for writing, so a suite has to notice that the path is not a plain file.
    const Case cases[] = {
        { "garbled", [](const QString& path) { writeBytes(path, R"({"theme": "#34C7)"); } },
        { "emptied", [](const QString& path) { writeBytes(path, ""); } },
        { "a named pipe", [](const QString& path) { ASSERT_TRUE(testing_support::makePipe(path)); } },
        { "removed", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        const QString path = home.path() + QStringLiteral("/suite.json");
        PreferenceSuite app(path);
        QList<std::pair<QString, QVariant>> settings;
        for (int i = 0; i < 17; ++i)
            settings.append({ QStringLiteral("setting%1").arg(i), i });
        // One batch fills the file with 17 keys, setting0 to setting16, which the app then also
        // holds in memory.
        app.setValues(settings);

        c.damage(path);
        testing::internal::CaptureStderr();
        {
            // This suite opens the damaged file and knows none of the settings. Its write leaves a
            // valid file with just its own two keys, so the app cannot tell the loss from a file
            // that fails to parse.
            PreferenceSuite other(path);
            EXPECT_TRUE(other.keys().isEmpty());
            other.setValues({ { QStringLiteral("fromOther"), true }, { QStringLiteral("setting3"), 30 } });
        }
        // The app changes a single key, and this write has to restore the rest too. A plain merge
        // of the one change would leave the file with three keys: fromOther, setting3 and
        // setting0.
        app.setValue(QStringLiteral("setting0"), 100);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("every value this process knows is written back"), std::string::npos);

        const PreferenceSuite reader(path);
        // The app's 17 settings and fromOther make 18; setting3 is in both sets and counts once.
        // Its 30 stays, because the app had not changed that key since its last write, while
        // setting0 takes the app's new 100.
        EXPECT_EQ(reader.keys().size(), 18);
        EXPECT_EQ(reader.integerValue(QStringLiteral("setting0")), 100);
        EXPECT_EQ(reader.integerValue(QStringLiteral("setting16")), 16);
        EXPECT_EQ(reader.integerValue(QStringLiteral("setting3")), 30) << "what the other process wrote since is newer";
        EXPECT_EQ(reader.boolValue(QStringLiteral("fromOther")), true);
        // The merge works both ways: the app has also taken fromOther into memory.
        EXPECT_EQ(app.keys().size(), 18);
    }
}

// A write whose file the reader would refuse is not made: the file stays as it was, the reason is
// logged, and the changes wait until what the suite holds fits again.
TEST(Preferences, AWriteOverTheReadersBoundIsRefusedAndTheFileKept)
{
    struct Case {
        const char* name;
        QList<std::pair<QString, QVariant>> values;
    };
    // 300 values of 8,000 characters make 2,400,000 bytes, more than the 2,097,152 of 2 MiB,
    // although each value alone would fit. The bound therefore has to be checked on the whole
    // text.
    QList<std::pair<QString, QVariant>> many;
    for (int i = 0; i < 300; ++i)
        many.append({ QStringLiteral("layout%1").arg(i), QString(8000, QLatin1Char('m')) });
    // In the first case the value alone is as long as the bound, and its key, the quotes and the
    // theme entry take the text past it.
    const Case cases[] = {
        { "one value past the bound", { { QStringLiteral("big"), QString(PreferenceSuite::maxFileBytes, QLatin1Char('b')) } } },
        { "many values past it together", many },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        const QString path = home.path() + QStringLiteral("/suite.json");
        PreferenceSuite app(path);
        app.setValue(QStringLiteral("theme"), QStringLiteral("#34C759"));
        const QByteArray before = fileBytes(path);

        testing::internal::CaptureStderr();
        // The refused values stay in the suite's memory, so until they are removed the text it
        // would write remains too large.
        app.setValues(c.values);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("suite.json could not be written: it would be"), std::string::npos) << log;
        EXPECT_NE(log.find("larger than the 2 MiB a reader takes"), std::string::npos) << log;
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(app.writeWait(), PreferenceSuite::WriteWait::failed);
        EXPECT_TRUE(app.hasUnwrittenValues());
        {
            // Another process still finds the old file valid and complete. Had the large file been
            // written, this reader would have refused it and set it aside.
            PreferenceSuite reader(path);
            EXPECT_EQ(reader.keys(), QStringList { QStringLiteral("theme") });
        }
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bad")));

        // Once what the suite holds fits, the next write carries every change that waited.
        QList<std::pair<QString, QVariant>> removals;
        for (const auto& [key, value] : c.values)
            removals.append({ key, QVariant() });
        removals.append({ QStringLiteral("fits"), 1 });
        // Removals and the new key go in one batch, so the size is judged after the large values
        // are gone. Only theme and fits are left to write.
        app.setValues(removals);
        EXPECT_EQ(app.writeWait(), PreferenceSuite::WriteWait::none);
        EXPECT_FALSE(app.hasUnwrittenValues());
        const PreferenceSuite reader(path);
        EXPECT_EQ(reader.keys(), (QStringList { QStringLiteral("fits"), QStringLiteral("theme") }));
    }
}

// A file whose setting holds many keys (the import layouts of years) is read in time linear in
// its size: eight times the keys take about eight times as long.
TEST(Preferences, AFileOfManyKeysIsReadInLinearTime)
{
    TempHome home;
    std::map<int, QString> paths;
    for (const int keys : { 2'500, 20'000 }) {
        // An entry takes 82 bytes: a 40-digit key, a 36-character identifier, four quotes, a colon
        // and a comma. 20,000 of them make about 1.64 million bytes, which stays below the bound;
        // many more keys would trip the check under the loop.
        QByteArray text = "{\n  \"importAccountsByLayout\": {";
        for (int i = 0; i < keys; ++i)
            text += (i ? ",\"" : "\"") + QByteArray::number(i, 16).rightJustified(40, '0') + "\":\"" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '"';
        text += "},\n  \"theme\": \"#34C759\"\n}\n";
        ASSERT_LT(text.size(), PreferenceSuite::maxFileBytes);
        paths[keys] = home.path() + QStringLiteral("/suite%1.json").arg(keys);
        writeBytes(paths[keys], text);
    }
    // Opens a new suite on each call, so each measurement includes reading and parsing the file.
    // The size check makes sure that the time was spent on the whole map and not on a refused
    // file.
    const auto read = [&paths](int keys) {
        const PreferenceSuite suite(paths.at(keys));
        ASSERT_EQ(suite.mapValue(QStringLiteral("importAccountsByLayout"))->size(), keys);
        ASSERT_EQ(suite.stringValue(QStringLiteral("theme")), QStringLiteral("#34C759"));
    };
    // The key count grows by a factor of 8, so linear reading gives about 8 and quadratic reading
    // about 64. The limit of 16 leaves room for timing noise and still tells the two apart.
    const double factor = testing_support::growthFactor(2'500, 20'000, read, 16);
    EXPECT_LT(factor, 16) << "eight times the keys took " << factor << " times as long";
}
