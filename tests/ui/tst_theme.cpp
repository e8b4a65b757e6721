/*
 * Checks the theme from the stored text up to the views: AppSettings parsing, patching and
 * writing, then the functions that derive and parse colour texts, then ThemeProvider, and last QML
 * that reads it. The provider tests work over a LocalStore in a temporary folder, and a record the
 * provider should load has to be in the store before the provider is built. The QML tests share
 * one piece of state, the SingletonInstance pointer, which each sets before it creates a
 * component.
 */
#include "appsettings.h"
#include "localstore.h"
#include "singletoninstance.h"
#include "themeprovider.h"
#include "themevars.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Pulls in the statically linked QML module; without it the QML below could not resolve its import
// of Kovena.Ui.
Q_IMPORT_QML_PLUGIN(Kovena_UiPlugin)

using namespace kovena;

namespace {

// Compared as text, not as parsed JSON, so the order of the members and the written form of the
// scale (1, not 1.0) are part of what the tests hold fixed.
const QString defaultRecord = QStringLiteral("{\"preset\":\"site\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":1}");
const QString key = QString::fromLatin1(AppSettings::storeKey);

// Gives a missing value the column's full type. A test row takes the type of what is streamed into
// it, and a bare std::nullopt would not match a column of std::optional<QString>.
std::optional<QString> none()
{
    return std::nullopt;
}

} // namespace

// QtTest runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot of the same name without the ending runs once per row, fetching the columns
// by name and exact type.
class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadingAStoredRecord_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("record");
        QTest::newRow("nothing saved") << none() << defaultRecord;
        // The optional holds a value here, an empty text, unlike the row above where there is
        // none. Both must end in the defaults.
        QTest::newRow("empty text") << std::optional<QString>(QString()) << defaultRecord;
        QTest::newRow("not json") << std::optional<QString>("{preset: site") << defaultRecord;
        // This row and the next three are well-formed JSON whose root is not an object; each
        // counts as having no record.
        QTest::newRow("an array") << std::optional<QString>("[1,2]") << defaultRecord;
        QTest::newRow("a number") << std::optional<QString>("42") << defaultRecord;
        QTest::newRow("null") << std::optional<QString>("null") << defaultRecord;
        QTest::newRow("a string") << std::optional<QString>("\"dark\"") << defaultRecord;
        // A missing member is filled in by itself, so the one that was saved survives.
        QTest::newRow("only the scale")
            << std::optional<QString>("{\"fontScale\":1.2}")
            << "{\"preset\":\"site\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":1.2}";
        // The input has the four members in reverse, which shows that the written order is fixed
        // and not taken from what was read.
        QTest::newRow("whole record, other order")
            << std::optional<QString>("{\"fontScale\":1.05,\"accentInk\":\"#03101F\",\"accent\":\"#4D9FFF\",\"preset\":\"light\"}")
            << "{\"preset\":\"light\",\"accent\":\"#4D9FFF\",\"accentInk\":\"#03101F\",\"fontScale\":1.05}";
        // Unknown members are carried along and come out sorted by name: alpha precedes zeta
        // although zeta was read first. The Cyrillic text is written as it is, not escaped.
        QTest::newRow("further members kept after the four")
            << std::optional<QString>("{\"zeta\":[1,\"два\"],\"preset\":\"dark\",\"alpha\":{\"b\":true}}")
            << "{\"preset\":\"dark\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":1,\"alpha\":{\"b\":true},\"zeta\":[1,\"два\"]}";
        // Nothing is converted: the text "1.2" does not become the number 1.2, it is dropped for
        // the default 1.
        QTest::newRow("members of the wrong type keep their defaults")
            << std::optional<QString>("{\"preset\":7,\"accent\":null,\"accentInk\":123,\"fontScale\":\"1.2\"}") << defaultRecord;
        // Only the preset falls back; the accent from the same record is kept.
        QTest::newRow("unknown preset reads as site")
            << std::optional<QString>("{\"preset\":\"neon\",\"accent\":\"#5FBF7F\"}")
            << "{\"preset\":\"site\",\"accent\":\"#5FBF7F\",\"accentInk\":\"#0A0B10\",\"fontScale\":1}";
        // An out-of-range scale is replaced by the default, not clamped: 2 gives 1 and not 1.35.
        QTest::newRow("scale above the range") << std::optional<QString>("{\"fontScale\":2}") << defaultRecord;
        QTest::newRow("scale below the range") << std::optional<QString>("{\"fontScale\":0.5}") << defaultRecord;
        // 1.35 is kept here and 0.9 in the next row, so the range check has to accept both values
        // themselves.
        QTest::newRow("scale at both ends")
            << std::optional<QString>("{\"fontScale\":1.35,\"preset\":\"light\"}")
            << "{\"preset\":\"light\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":1.35}";
        QTest::newRow("lowest scale")
            << std::optional<QString>("{\"fontScale\":0.9}")
            << "{\"preset\":\"site\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":0.9}";
        // Colours are checked but not normalised: lower case stays lower case and three digits are
        // not widened to six.
        QTest::newRow("colour forms")
            << std::optional<QString>("{\"accent\":\"#a1b2c3\",\"accentInk\":\"#F0A\"}")
            << "{\"preset\":\"site\",\"accent\":\"#a1b2c3\",\"accentInk\":\"#F0A\",\"fontScale\":1}";
        // A colour name is refused even though QColor would know it, and so is a hex text of five
        // digits.
        QTest::newRow("colours that are not colour texts")
            << std::optional<QString>("{\"accent\":\"red\",\"accentInk\":\"#12345\"}") << defaultRecord;
    }

    void loadingAStoredRecord()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, record);
        QCOMPARE(AppSettings::fromStored(stored).toStored(), record);
    }

    void patchesReplaceOnlyTheirMembers()
    {
        // Each patch below returns a new value built on the one before, so a member set early, or
        // an unknown one like "extra", has to come through the later steps.
        const AppSettings loaded = AppSettings::fromStored(QStringLiteral("{\"extra\":\"kept\",\"preset\":\"dark\"}"));
        const AppSettings light = loaded.patched({{"preset", "light"}});
        QCOMPARE(light.toStored(),
                 QStringLiteral("{\"preset\":\"light\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":1,\"extra\":\"kept\"}"));
        const AppSettings gold = light.patched({{"accent", "#E5B65C"}, {"accentInk", "#1A1204"}});
        QCOMPARE(gold.accent, QStringLiteral("#E5B65C"));
        QCOMPARE(gold.accentInk, QStringLiteral("#1A1204"));
        QCOMPARE(gold.preset, QStringLiteral("light"));
        // A broken member of a patch is ignored, the good ones still apply.
        const AppSettings mixed = gold.patched({{"fontScale", 3}, {"accent", "#123456"}});
        // 3 is out of range, so the scale stays at the 1 it had, while the accent from the same
        // patch is taken.
        QCOMPARE(mixed.fontScale, 1.0);
        QCOMPARE(mixed.accent, QStringLiteral("#123456"));
    }

    // Most of these scales have no exact binary form. Written with 17 significant digits, 1.1
    // would read 1.1000000000000001; the stored text must use the fewest digits that read back as
    // the same number.
    void scaleIsWrittenInShortestForm_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1.0 << "1";
        QTest::newRow("1.05") << 1.05 << "1.05";
        QTest::newRow("0.9") << 0.9 << "0.9";
        QTest::newRow("1.35") << 1.35 << "1.35";
        QTest::newRow("1.1") << 1.1 << "1.1";
    }

    void scaleIsWrittenInShortestForm()
    {
        QFETCH(double, scale);
        QFETCH(QString, text);
        AppSettings settings;
        settings.fontScale = scale;
        // The closing brace is part of the match, so surplus digits fail. This needs fontScale to
        // be the last member, which it is because fresh settings carry no unknown ones.
        QVERIFY(settings.toStored().endsWith(QStringLiteral("\"fontScale\":") + text + QLatin1Char('}')));
    }

    void derivedVariables_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QString>("ink");
        QTest::addColumn<QStringList>("values");
        // The fifteen values stand in the order of the names in the test below. The two
        // translucent accents are derived from the accent: #FF5C38 is 255,92,56, used with alpha
        // .14 and then .10.
        QTest::newRow("site orange") << "site" << "#FF5C38" << "#0A0B10"
            << QStringList{"#000000", "rgba(255,255,255,.02)", "rgba(255,255,255,.03)", "rgba(255,255,255,.10)",
                           "#FFFFFF", "rgba(255,255,255,.45)", "rgba(255,255,255,.25)", "rgba(255,255,255,.04)",
                           "rgba(0,0,0,.40)", "rgba(255,92,56,.14)", "rgba(255,92,56,.10)", "#FF5C38", "#0A0B10",
                           "#FF5C38", "#0A0B10"};
        QTest::newRow("light blue") << "light" << "#4D9FFF" << "#03101F"
            << QStringList{"#F2F5F3", "#FFFFFF", "#F7F9F8", "rgba(16,23,26,.12)", "#10171A", "rgba(16,23,26,.62)",
                           "rgba(16,23,26,.40)", "#EFF2F1", "#FFFFFF", "rgba(77,159,255,.14)", "rgba(77,159,255,.10)",
                           "#4D9FFF", "#03101F", "#4D9FFF", "#03101F"};
        QTest::newRow("dark violet") << "dark" << "#A37BFF" << "#0B0518"
            << QStringList{"#0E1113", "#151A1D", "#1A2024", "rgba(255,255,255,.09)", "#E9EEF0", "rgba(233,238,240,.55)",
                           "rgba(233,238,240,.32)", "#1E2529", "#11161A", "rgba(163,123,255,.14)",
                           "rgba(163,123,255,.10)", "#A37BFF", "#0B0518", "#A37BFF", "#0B0518"};
        // The preset goes straight into the settings, past the fallback in fromStored, so the
        // derivation needs its own. #F0A widens to 255,0,170 inside rgba(), while the plain accent
        // variables keep the text as given.
        QTest::newRow("unknown preset draws as site, custom three-digit accent") << "neon" << "#F0A" << "#0A0B10"
            << QStringList{"#000000", "rgba(255,255,255,.02)", "rgba(255,255,255,.03)", "rgba(255,255,255,.10)",
                           "#FFFFFF", "rgba(255,255,255,.45)", "rgba(255,255,255,.25)", "rgba(255,255,255,.04)",
                           "rgba(0,0,0,.40)", "rgba(255,0,170,.14)", "rgba(255,0,170,.10)", "#F0A", "#0A0B10",
                           "#F0A", "#0A0B10"};
    }

    void derivedVariables()
    {
        QFETCH(QString, preset);
        QFETCH(QString, accent);
        QFETCH(QString, ink);
        QFETCH(QStringList, values);
        AppSettings settings;
        settings.preset = preset;
        settings.accent = accent;
        settings.accentInk = ink;
        const ThemeVars vars = deriveThemeVars(settings);
        const QStringList names{"--r-bg",   "--r-panel", "--r-head", "--r-border",  "--r-text",
                                "--r-muted", "--r-faint", "--r-in",  "--r-field",   "--r-out",
                                "--r-glow",  "--r-acc",   "--r-acc-ink", "--acc", "--acc-ink"};
        // Stops the test on a wrong count, before the loop indexes both lists up to 14.
        QCOMPARE(vars.size(), 15);
        for (int i = 0; i < 15; ++i) {
            QCOMPARE(vars[i].first, names[i]);
            QCOMPARE(vars[i].second, values[i]);
        }
        for (const auto &[name, text] : vars)
            QVERIFY2(parseColourText(text).has_value(), qPrintable(text));

        // Views read each variable through its named property, which must carry the same colour.
        QTemporaryDir dir;
        // Locals are destroyed in reverse order, so the provider goes first, then the store, then
        // the folder they write to.
        LocalStore store(dir.path());
        ThemeProvider theme(store);
        theme.set({{QStringLiteral("preset"), preset}, {QStringLiteral("accent"), accent}, {QStringLiteral("accentInk"), ink}});
        const QMetaObject *meta = theme.metaObject();
        // Entry i of themeVarNames is matched with values[i], so that table has to keep the same
        // order as the derived variables. Reordering one without the other fails here.
        for (int i = 0; i < themeVarCount; ++i) {
            const char *property = themeVarNames[i].property;
            const int index = meta->indexOfProperty(property);
            QVERIFY2(index >= 0, property);
            // QML bindings are evaluated again only when a property's notify signal fires; without
            // one a view would keep the old colour after a theme change.
            QVERIFY2(meta->property(index).hasNotifySignal(), property);
            QCOMPARE(meta->property(index).read(&theme).value<QColor>(), *parseColourText(values[i]));
        }
    }

    void rgbTriple_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("triple");
        QTest::newRow("default accent") << "#FF5C38" << "255,92,56";
        QTest::newRow("lower case") << "#ff5c38" << "255,92,56";
        // Three digits are doubled one by one: F, 0, A become FF, 00, AA.
        QTest::newRow("three digits") << "#F0A" << "255,0,170";
        QTest::newRow("three digits without #") << "f0a" << "255,0,170";
        QTest::newRow("six digits without #") << "4D9FFF" << "77,159,255";
        QTest::newRow("empty") << "" << "0,0,0";
        QTest::newRow("no digits") << "zz" << "0,0,0";
        // Reading ends at the G, leaving hex 12, which is 18 and lands in the lowest channel.
        QTest::newRow("digits stop at a non-digit") << "#12G456" << "0,0,18";
        // After one # is removed the text still starts with a non-digit, so nothing is read and
        // the result is zero.
        QTest::newRow("only the first # goes") << "##FFF" << "0,0,0";
        QTest::newRow("eight digits keep the low 24 bits") << "#FFFFFFFF" << "255,255,255";
        // Hex 1234567 cut to its low 24 bits is 234567, that is 23, 45, 67, or 35, 69, 103.
        QTest::newRow("seven digits") << "#1234567" << "35,69,103";
    }

    void rgbTriple()
    {
        QFETCH(QString, colour);
        QFETCH(QString, triple);
        // The namespace is required: inside this slot the bare name would find the slot itself.
        QCOMPARE(kovena::rgbTriple(colour), triple);
    }

    void colourTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("hex") << "#F2F5F3" << QColor(0xF2, 0xF5, 0xF3);
        QTest::newRow("short hex") << "#F0A" << QColor(0xFF, 0x00, 0xAA);
        // The alpha fraction is rounded to a byte: 0.62 * 255 is 158.1, so 158; in the next row
        // 0.02 gives 5.
        QTest::newRow("rgba") << "rgba(16,23,26,.62)" << QColor(16, 23, 26, qRound(0.62 * 255));
        QTest::newRow("rgba faint") << "rgba(255,255,255,.02)" << QColor(255, 255, 255, qRound(0.02 * 255));
    }

    void colourTexts()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const auto parsed = parseColourText(text);
        QVERIFY(parsed.has_value());
        // Compares the packed 8-bit channels, because QColor's own equality looks at 16-bit
        // components, where an alpha set from a fraction can differ slightly.
        QCOMPARE(parsed->rgba(), colour.rgba());
    }

    void badColourTexts()
    {
        // Values out of range are refused, not clamped: a channel of 300 and an alpha of 2 both
        // fail, as do a missing alpha and the rgb() form.
        for (const char *text : {"", "red", "#12345", "rgba(1,2,3)", "rgba(300,0,0,.1)", "rgba(1,2,3,2)", "rgb(1,2,3)"})
            QVERIFY2(!parseColourText(QString::fromLatin1(text)).has_value(), text);
    }

    // Start-up with nothing saved: the defaults apply and are written back at once.
    void startUpCompletesTheStoredRecord_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("written");
        // The expected size is 15 times the scale: 1.2 gives 18, 1.35 gives 20.25 and 0.9 gives
        // 13.5.
        QTest::addColumn<double>("baseSize");
        QTest::newRow("nothing") << none() << defaultRecord << 15.0;
        QTest::newRow("only 1.2")
            << std::optional<QString>("{\"fontScale\":1.2}")
            << "{\"preset\":\"site\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":1.2}" << 18.0;
        QTest::newRow("not json") << std::optional<QString>("<xml/>") << defaultRecord << 15.0;
        QTest::newRow("1.35") << std::optional<QString>("{\"fontScale\":1.35}")
                              << "{\"preset\":\"site\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":1.35}"
                              << 20.25;
        QTest::newRow("0.9") << std::optional<QString>("{\"fontScale\":0.9}")
                             << "{\"preset\":\"site\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":0.9}"
                             << 13.5;
    }

    void startUpCompletesTheStoredRecord()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, written);
        QFETCH(double, baseSize);
        QTemporaryDir dir;
        LocalStore store(dir.path());
        // With no stored value the key is left absent, so the first row tests a store that has
        // never held a record.
        if (stored)
            store.setValue(key, *stored);
        ThemeProvider theme(store);
        // No set() has been called yet, so the completed record can only have been written by the
        // constructor.
        QCOMPARE(store.value(key), std::optional<QString>(written));
        QCOMPARE(theme.baseSize(), baseSize);
        QCOMPARE(theme.property("u").toDouble(), baseSize);
        // Dividing by the size at scale 1 gives the scale back: 18 / 15 is 1.2.
        QCOMPARE(theme.property("roomZoom").toDouble(), baseSize / 15.0);
        QCOMPARE(theme.letterSpacing(), -0.01 * baseSize);
    }

    void roomUnitGrowsWithTheSquareOfTheScale()
    {
        QTemporaryDir dir;
        LocalStore store(dir.path());
        ThemeProvider theme(store);
        theme.set({{QStringLiteral("fontScale"), 1.35}});
        QCOMPARE(theme.baseSize(), 20.25);
        // The scale enters twice, once in the base size and once in the zoom: 15 * 1.35 * 1.35 is
        // 27.3375. The comparison is fuzzy because such products are not exact in binary.
        QVERIFY(qFuzzyCompare(theme.baseSize() * theme.property("roomZoom").toDouble(), 27.3375));
        // A new scale replaces the old one and does not build on it: the base becomes 18, not
        // 20.25 * 1.2.
        theme.set({{QStringLiteral("fontScale"), 1.2}});
        QVERIFY(qFuzzyCompare(theme.baseSize() * theme.property("roomZoom").toDouble(), 21.6));
    }

    void everyChangeIsPublishedPaintedAndSaved()
    {
        QTemporaryDir dir;
        LocalStore store(dir.path());
        store.setValue(key, QStringLiteral("{\"preset\":\"dark\",\"mine\":1}"));
        // Declared before the provider, so the window outlives the provider that paints it.
        QQuickWindow window;
        ThemeProvider theme(store);
        theme.setWindow(&window);
        // Handing over the window paints it at once with the loaded dark background, before any
        // change is made.
        QCOMPARE(window.color(), QColor(0x0E, 0x11, 0x13));
        // Attached only now, so loading and the first painting are not counted.
        QSignalSpy changed(&theme, &ThemeProvider::changed);

        theme.set({{QStringLiteral("preset"), QStringLiteral("light")}});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(window.color(), QColor(0xF2, 0xF5, 0xF3));
        // The accent does not follow the preset.
        QCOMPARE(theme.colourVars().value(QStringLiteral("--acc")).value<QColor>(), QColor(0xFF, 0x5C, 0x38));
        QCOMPARE(store.value(key),
                 std::optional<QString>("{\"preset\":\"light\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":1,\"mine\":1}"));

        theme.set({{QStringLiteral("accent"), QStringLiteral("#4D9FFF")}, {QStringLiteral("accentInk"), QStringLiteral("#03101F")}});
        QCOMPARE(theme.colourVars().value(QStringLiteral("--r-glow")).value<QColor>().rgba(), QColor(77, 159, 255, qRound(0.10 * 255)).rgba());
        QCOMPARE(theme.colourVars().value(QStringLiteral("--r-acc")), theme.colourVars().value(QStringLiteral("--acc")));

        theme.reset();
        // The defaults replace the whole record, so the unknown member "mine", which the patch
        // above preserved, is gone too.
        QCOMPARE(store.value(key), std::optional<QString>(defaultRecord));
        QCOMPARE(window.color(), QColor(Qt::black));
        // One signal per call: two patches and the reset. The patch with both accent and accentInk
        // counts once, not once per member.
        QCOMPARE(changed.size(), 3);
    }

    void aFailedWriteKeepsTheSettingsInForce()
    {
        // The inner parentheses make this an object; without them the line would declare a
        // function.
        LocalStore broken((QString()));
        ThemeProvider theme(broken);
        theme.set({{QStringLiteral("preset"), QStringLiteral("light")}});
        // Read from the provider and not from the store, so the check is on the value held in
        // memory.
        QCOMPARE(theme.preset(), QStringLiteral("light"));
    }

    void accentsAreOfferedInOrder()
    {
        const QVariantList accents = ThemeProvider::accents();
        QCOMPARE(accents.size(), 5);
        QStringList ids, labels;
        for (const QVariant &accent : accents) {
            ids << accent.toMap().value(QStringLiteral("id")).toString();
            labels << accent.toMap().value(QStringLiteral("label")).toString();
        }
        // The ids and labels are gathered in step, so the same position in both lists describes
        // one accent; a reordering fails even if each pair still matches.
        QCOMPARE(ids, (QStringList{"orange", "green", "blue", "violet", "gold"}));
        QCOMPARE(labels, (QStringList{"Оранжевый", "Зелёный", "Синий", "Фиолетовый", "Золотой"}));
    }

    void useThemeOutsideTheProviderFails()
    {
        // Clears whatever provider may have been set, so the result does not depend on which tests
        // ran earlier.
        SingletonInstance<ThemeProvider>::provide(nullptr);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QList<QQmlError> warnings;
        connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError> &list) { warnings += list; });
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Kovena.Ui\nQtObject { property var bg: Theme.bg }", QUrl());
        // The failure can surface in two places: as a component error if creation fails, or as an
        // engine warning if the object exists and its binding throws. Both are collected before
        // the text is searched.
        std::unique_ptr<QObject> object(component.create());
        QString messages = component.errorString();
        for (const QQmlError &warning : warnings)
            messages += warning.toString();
        QVERIFY2(messages.contains(QStringLiteral("useTheme вне ThemeProvider")), qPrintable(messages));
    }

    void viewsReadTheVariablesByName()
    {
        QTemporaryDir dir;
        LocalStore store(dir.path());
        ThemeProvider theme(store);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Has to come before the component is created, because its bindings read Theme during
        // creation.
        SingletonInstance<ThemeProvider>::provide(&theme);
        QQmlComponent component(&engine);
        // The root item mirrors the fonts of the inner texts as properties of its own, so the test
        // can read them by name without looking up the children.
        component.setData("import QtQuick\nimport Kovena.Ui\nItem {\n"
                          "  property color bg: Theme.bg\n"
                          "  property color ink: Theme.roomAccentInk\n"
                          "  property real size: eyebrow.font.pixelSize\n"
                          "  property int caps: eyebrow.font.capitalization\n"
                          "  property string family: body.font.family\n"
                          "  property real bodySize: body.font.pixelSize\n"
                          "  EyebrowText { id: eyebrow; text: 'ошибка · progress' }\n"
                          "  UiText { id: body; text: 'Привет' }\n"
                          "}",
                          QUrl());
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        QCOMPARE(item->property("bg").value<QColor>(), QColor(Qt::black));
        QCOMPARE(item->property("size").toReal(), 11.0);
        QCOMPARE(item->property("caps").toInt(), int(QFont::AllUppercase));
        QCOMPARE(item->property("family").toString(), QStringLiteral("Inter"));
        QCOMPARE(item->property("bodySize").toReal(), 15.0);
        // The item is not created again, so the new values below can only arrive through its
        // bindings. The body text grows from 15 to 18, the eyebrow keeps its 11 pixels, and the
        // ink stays because a preset does not change it.
        theme.set({{QStringLiteral("preset"), QStringLiteral("light")}, {QStringLiteral("fontScale"), 1.2}});
        QCOMPARE(item->property("bg").value<QColor>(), QColor(0xF2, 0xF5, 0xF3));
        QCOMPARE(item->property("ink").value<QColor>(), QColor(0x0A, 0x0B, 0x10));
        QCOMPARE(item->property("bodySize").toReal(), 18.0);
        QCOMPARE(item->property("size").toReal(), 11.0);
    }
};

// The application object must exist before the tests, which create a window and text items. The
// result of qExec becomes the exit status, zero when no test failed.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestTheme test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_theme.moc"
