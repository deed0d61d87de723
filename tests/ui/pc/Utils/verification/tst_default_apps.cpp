// The default-application lookup: the registry steps over a prepared registry store, the program search, and the
// desktop's own defaults read from prepared XDG files.

#include "Utils/default_apps.h"

#include <harness/test_case.h>

#include <Win/win.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

using Utils::DefaultApps;

namespace {

// Registry key roots written by setRegistryValues(); KOpenWith takes the file type for %1 and
// holds the list of programs the type was opened with.
const QString KUserClasses = QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\");
const QString KMachineClasses = QStringLiteral("HKEY_CLASSES_ROOT\\");
const QString KOpenWith =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\%1\\OpenWithList");
// A file type the desktop knows nothing about: only the registry answers for it.
const QString KType = QStringLiteral(".parlance-test");

// Creates missing parent folders and overwrites any existing file; true only if every byte was
// written.
bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(content) == content.size();
}

// A shell script that exits 0, made executable for its owner so the program search treats it as a
// program.
bool makeProgram(const QString& path)
{
    return writeFile(path, "#!/bin/sh\nexit 0\n")
           && QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

// Writes each name and value under the given key, in the map's key order.
void setRegistryValues(const QString& key, const QVariantMap& values)
{
    auto registry = Win::registrySettings(key);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        registry->setValue(it.key(), it.value());
}

} // namespace

class TestDefaultApps : public Harness::TestCase
{
    Q_OBJECT

private:
    // A fresh temporary folder per test function; every prepared file and folder lives under it
    // and goes away in cleanup().
    std::unique_ptr<QTemporaryDir> m_root;
    // The value each variable had before this test changed it, or the unset marker; only the first
    // change of a name is saved.
    QMap<QByteArray, QByteArray> m_savedEnvironment;

    QString root() const { return m_root->path(); }
    QString bin() const { return root() + QStringLiteral("/bin"); }
    QString program() const { return bin() + QStringLiteral("/mailer"); }
    // Never created: rows use it for a program that cannot be found.
    QString missing() const { return root() + QStringLiteral("/nowhere/missing-mailer.exe"); }
    // The user's and the system's folders of the desktop.
    QString userConfig() const { return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")); }
    // Read from the environment on each call; init() leaves XDG_DATA_HOME as it finds it.
    QString userApplications() const
    {
        return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/applications");
    }
    // The system folders sit under the temporary root and are the only ones named in
    // XDG_CONFIG_DIRS and XDG_DATA_DIRS.
    QString systemConfig() const { return root() + QStringLiteral("/etc-xdg"); }
    QString systemApplications() const { return root() + QStringLiteral("/share/applications"); }

    // Saves the previous value only on the first change of a name, so cleanup() restores what was
    // there before the test; "\x01unset" records a variable that was absent, since an empty value
    // is not the same. A null value unsets the variable.
    void setEnvironment(const QByteArray& name, const QByteArray& value)
    {
        if (!m_savedEnvironment.contains(name))
            m_savedEnvironment.insert(name, qEnvironmentVariableIsSet(name.constData()) ? qgetenv(name.constData())
                                                                                       : QByteArray("\x01unset"));
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }

    // A desktop entry among the user's applications.
    bool installEntry(const QString& id, const QByteArray& body, const QString& folder = QString())
    {
        // An id with a slash such as "vendor/mailer.desktop" lands in a subfolder, which
        // writeFile() creates.
        const QString dir = folder.isEmpty() ? userApplications() : folder;
        // Every entry starts with the group line and a Name; the body supplies Exec, Type and the
        // rest.
        return writeFile(dir + QLatin1Char('/') + id, "[Desktop Entry]\nName=Mailer\n" + body);
    }

    // The temporary folders have blanks in their names: the program is quoted, as desktop entries do.
    QByteArray execOf(const QString& path) const { return "Exec=\"" + path.toUtf8() + "\" %u\nType=Application\n"; }

private slots:
    // The program is made before PATH points at its folder, and the applications folders exist
    // before any row writes into them.
    void init()
    {
        Harness::TestCase::init();
        m_root.reset(new QTemporaryDir);
        QVERIFY(m_root->isValid());
        QVERIFY(makeProgram(program()));
        QDir().mkpath(userApplications());
        QDir().mkpath(systemApplications());
        QDir().mkpath(systemConfig());
        // The system's MIME database stays reachable; its applications do not.
        if (QFileInfo(QStringLiteral("/usr/share/mime/mime.cache")).isFile())
            QFile::link(QStringLiteral("/usr/share/mime"), root() + QStringLiteral("/share/mime"));
        // The search path, the program folders and the desktop's folders are the test's own.
        setEnvironment("PATH", QFile::encodeName(bin()));
        // A null value unsets the variable, so the program-folder search finds nothing unless a
        // row sets it.
        setEnvironment("PROGRAMFILES", QByteArray());
        // Only the temporary share folder is searched for applications and MIME data, which is why
        // the MIME database is linked into it above.
        setEnvironment("XDG_DATA_DIRS", QFile::encodeName(root() + QStringLiteral("/share")));
        setEnvironment("XDG_CONFIG_DIRS", QFile::encodeName(systemConfig()));
        // Without a current desktop no desktop-specific list is read; one row sets it.
        setEnvironment("XDG_CURRENT_DESKTOP", QByteArray());
    }

    void cleanup()
    {
        // A marker value unsets the variable; anything else is put back as it was.
        for (auto it = m_savedEnvironment.constBegin(); it != m_savedEnvironment.constEnd(); ++it) {
            if (it.value() == "\x01unset")
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
        m_savedEnvironment.clear();
        // After the environment is back, the temporary folder and all files in it are removed.
        m_root.reset();
        Harness::TestCase::cleanup();
    }

    void emptyNameIsNoSearch()
    {
        // An empty name is answered false and logged as missing search data.
        QVERIFY(!DefaultApps::isDefaultAppSetForProtocol(QString()));
        QVERIFY(log().contains(QStringLiteral("No valid search data given."), 3));
    }

    // ---- the list of programs the type was opened with ---------------------------------------------------------

    void openedWithList_data()
    {
        QTest::addColumn<QVariant>("mruList");
        QTest::addColumn<QVariantMap>("entries"); // "$program" and "$missing" stand for the two paths
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("logged");

        // MRUList gives the order in which entries are tried: here "a" first, whose program
        // exists, so the answer is yes and the log names 'a'.
        QTest::newRow("first entry found") << QVariant(QStringLiteral("ab"))
                                           << QVariantMap{{"a", "$program"}, {"b", "$missing"}} << true
                                           << QStringLiteral("Item 'a' in mru's.");
        // The first named entry with a value decides: "a" names a missing program, so the answer
        // is no although "b" would be found.
        QTest::newRow("first entry missing decides") << QVariant(QStringLiteral("ab"))
                                                     << QVariantMap{{"a", "$missing"}, {"b", "$program"}} << false
                                                     << QStringLiteral("Has MRUList: ab");
        // "c" has an empty value and is passed over; "a" is the first real entry and is found.
        QTest::newRow("empty entries are skipped") << QVariant(QStringLiteral("cab"))
                                                   << QVariantMap{{"c", ""}, {"a", "$program"}} << true
                                                   << QStringLiteral("Item 'c' in mru's.");
        // Neither "x" nor "y" has an entry; the log reaches 'y', so every name in the list is
        // tried before giving up.
        QTest::newRow("names without entries") << QVariant(QStringLiteral("xy")) << QVariantMap{{"a", "$program"}}
                                               << false << QStringLiteral("Item 'y' in mru's.");
        // Without an MRUList the stored keys are logged and nothing is found, even with a valid
        // entry.
        QTest::newRow("no list") << QVariant() << QVariantMap{{"a", "$program"}} << false << QStringLiteral("Found keys: a");
        // An entry that is a list and not a single text gives no, even though "b" would be found.
        QTest::newRow("entry of the wrong kind") << QVariant(QStringLiteral("ab"))
                                                 << QVariantMap{{"a", QStringList{"$program", "x"}}, {"b", "$program"}}
                                                 << false << QStringLiteral("is no text");
        // MRUList stored as bytes instead of text is rejected the same way.
        QTest::newRow("list of the wrong kind") << QVariant(QByteArray("a")) << QVariantMap{{"a", "$program"}} << false
                                                << QStringLiteral("is no text");
    }

    void openedWithList()
    {
        QFETCH(QVariant, mruList);
        QFETCH(QVariantMap, entries);
        QFETCH(bool, found);
        QFETCH(QString, logged);

        // Placeholders become real paths; only strings and string lists are rewritten, other kinds
        // pass through untouched.
        QVariantMap values;
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
            QVariant value = it.value();
            if (value.userType() == QMetaType::QString)
                value = value.toString().replace(QStringLiteral("$program"), program()).replace(QStringLiteral("$missing"), missing());
            else if (value.userType() == QMetaType::QStringList)
                value = value.toStringList().replaceInStrings(QStringLiteral("$program"), program());
            values.insert(it.key(), value);
        }
        // An invalid variant leaves MRUList out altogether, which the "no list" row needs.
        if (mruList.isValid())
            values.insert(QStringLiteral("MRUList"), mruList);
        setRegistryValues(KOpenWith.arg(KType), values);

        QCOMPARE(DefaultApps::isDefaultAppSetForProtocol(KType), found);
        QVERIFY2(log().contains(logged), qPrintable(logged));
        // A found program is also logged with its full path.
        if (found)
            QVERIFY(log().contains(QStringLiteral("Found '") + program() + QStringLiteral("' from system having been set as default app."), 2));
    }

    // ---- the classes of the name -------------------------------------------------------------------------------

    void classes_data()
    {
        QTest::addColumn<QVariantMap>("userClass");
        QTest::addColumn<QVariantMap>("machineClass");
        QTest::addColumn<bool>("found");

        // A class that is found: an icon and an open command both naming the program, and a
        // friendly name that appears in the log.
        const QVariantMap complete{{"DefaultIcon/.", "$program"}, {"shell/open/command/.", "\"$program\" %1"},
                                   {"FriendlyTypeName", "Mailer"}};
        QVariantMap withIndex = complete;
        withIndex.insert("DefaultIcon/.", "$program,1");
        QVariantMap twoCommas = complete;
        twoCommas.insert("DefaultIcon/.", "$program,1,2");
        QVariantMap emptyIcon = complete;
        emptyIcon.insert("DefaultIcon/.", "");
        QVariantMap noCommand = complete;
        noCommand.remove("shell/open/command/.");
        QVariantMap emptyCommand = complete;
        emptyCommand.insert("shell/open/command/.", "");
        QVariantMap iconMissingCommandFine{{"DefaultIcon/.", "$missing"}, {"shell/open/command/.", "$program"}};
        QVariantMap iconWrongKind = complete;
        iconWrongKind.insert("DefaultIcon/.", QStringList{"$program", "1"});
        QVariantMap defaultByName{{"DefaultIcon/Default", "$program"}, {"shell/open/command/Default", "$program"}};

        QTest::newRow("user class") << complete << QVariantMap() << true;
        QTest::newRow("icon with an index") << withIndex << QVariantMap() << true;
        // "$program,1,2" is no usable icon value, so the user class alone gives no.
        QTest::newRow("icon with two commas") << twoCommas << QVariantMap() << false;
        // When the user class fails, the machine class is tried and answers yes.
        QTest::newRow("two commas: machine class") << twoCommas << complete << true;
        QTest::newRow("empty icon: machine class") << emptyIcon << withIndex << true;
        QTest::newRow("empty icon, no machine class") << emptyIcon << QVariantMap() << false;
        QTest::newRow("no command: machine class") << noCommand << complete << true;
        QTest::newRow("empty command") << emptyCommand << QVariantMap() << false;
        // The icon decides: a missing icon program gives no although the command's program exists.
        QTest::newRow("the icon decides, not the command") << iconMissingCommandFine << QVariantMap() << false;
        QTest::newRow("machine class only") << QVariantMap() << complete << true;
        QTest::newRow("icon of the wrong kind") << iconWrongKind << QVariantMap() << false;
        // Default values addressed as "Default" instead of "." give the same result.
        QTest::newRow("default values by name") << defaultByName << QVariantMap() << true;
        QTest::newRow("nothing") << QVariantMap() << QVariantMap() << false;
    }

    void classes()
    {
        QFETCH(QVariantMap, userClass);
        QFETCH(QVariantMap, machineClass);
        QFETCH(bool, found);

        // Like the loop in openedWithList(), except that anything not a string is turned into a
        // string list.
        const auto fill = [this](const QVariantMap& values) {
            QVariantMap filled;
            for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
                QVariant value = it.value();
                if (value.userType() == QMetaType::QString)
                    value = value.toString().replace(QStringLiteral("$program"), program()).replace(QStringLiteral("$missing"), missing());
                else
                    value = value.toStringList().replaceInStrings(QStringLiteral("$program"), program());
                filled.insert(it.key(), value);
            }
            return filled;
        };
        // An empty map writes nothing, so that class key does not exist at all.
        if (!userClass.isEmpty())
            setRegistryValues(KUserClasses + KType, fill(userClass));
        if (!machineClass.isEmpty())
            setRegistryValues(KMachineClasses + KType, fill(machineClass));

        QCOMPARE(DefaultApps::isDefaultAppSetForProtocol(KType), found);
        // Row-specific checks on the log, chosen by the data tag.
        if (QTest::currentDataTag() == QLatin1String("icon with two commas"))
            QVERIFY(log().contains(QStringLiteral("Searching: "), 1));
        if (QTest::currentDataTag() == QLatin1String("icon of the wrong kind"))
            QVERIFY(log().contains(QStringLiteral("is no text"), 3));
        if (QTest::currentDataTag() == QLatin1String("user class")) {
            QVERIFY(log().contains(QStringLiteral("Has default icon set.")));
            QVERIFY(log().contains(QStringLiteral("Default app 'Mailer' found.")));
            QVERIFY(log().contains(QStringLiteral("Searching: ") + program(), 1));
        }
    }

    // ---- the program search ----------------------------------------------------------------------------------

    void lookupExecutable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prepare"); // what exists besides the program on the search path
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("logged");

        // The full path is checked as it is and found.
        QTest::newRow("path as given") << QStringLiteral("$program") << QString() << true
                                       << QStringLiteral("from system having been set as default app.");
        // A bare name is looked up on PATH, which holds only the temporary bin folder.
        QTest::newRow("on the search path") << QStringLiteral("mailer") << QString() << true
                                            << QStringLiteral("from system for set default app.");
        // The suffix is removed whatever its case, so "mailer.EXE" finds "mailer".
        QTest::newRow("exe suffix dropped") << QStringLiteral("mailer.EXE") << QString() << true
                                            << QStringLiteral("from system for set default app.");
        // The program lies one folder down under PROGRAMFILES, as vendor-app inside Vendor, and is
        // found there.
        QTest::newRow("program folders") << QStringLiteral("vendor-app.exe") << QStringLiteral("programfiles") << true
                                         << QStringLiteral("' for set default app.");
        // The name without ".exe" plus ".lnk" is found as a file among the user's applications.
        QTest::newRow("shortcut among the applications") << QStringLiteral("Contoso Mail.exe") << QStringLiteral("shortcut")
                                                         << true << QStringLiteral("Contoso Mail.lnk' for search value");
        // The name without ".exe" is found as a folder among the system's applications.
        QTest::newRow("folder among the applications") << QStringLiteral("Contoso Mail.exe") << QStringLiteral("folder")
                                                       << true << QStringLiteral("Contoso Mail' for search value");
        // Nothing prepared: the log shows the name without ".exe" searched as a folder, and the
        // answer is no.
        QTest::newRow("nowhere") << QStringLiteral("Contoso Mail.exe") << QString() << false
                                 << QStringLiteral("Looking for Contoso Mail folder from std paths");
        // Removing the suffix leaves an empty name, which appears as two blanks in the log line.
        QTest::newRow("only a suffix") << QStringLiteral(".exe") << QString() << false
                                       << QStringLiteral("Looking for  folder from std paths");
    }

    void lookupExecutable()
    {
        QFETCH(QString, name);
        QFETCH(QString, prepare);
        QFETCH(bool, found);
        QFETCH(QString, logged);

        name.replace(QStringLiteral("$program"), program());
        // Each preparation adds one thing the search can find; the other rows rely on nothing
        // besides the program in bin.
        if (prepare == QLatin1String("programfiles")) {
            QVERIFY(makeProgram(root() + QStringLiteral("/Programs/Vendor/vendor-app")));
            setEnvironment("PROGRAMFILES", QFile::encodeName(root() + QStringLiteral("/Programs")));
        } else if (prepare == QLatin1String("shortcut")) {
            QVERIFY(writeFile(userApplications() + QStringLiteral("/Contoso Mail.lnk"), "link"));
        } else if (prepare == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(systemApplications() + QStringLiteral("/Contoso Mail")));
        }
        QCOMPARE(Utils::lookupExecutable(name, QString()), found);
        QVERIFY2(log().contains(logged), qPrintable(logged));
    }

    void lookupExecutableFromCmd_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("searched");

        // The value is split at a comma into program and index: "$program,0" searches the program
        // alone.
        QTest::newRow("program") << QStringLiteral("$program") << true << QStringLiteral("$program");
        QTest::newRow("program and index") << QStringLiteral("$program,0") << true << QStringLiteral("$program");
        // More than one comma, or nothing before the comma, leaves nothing to search.
        QTest::newRow("two commas") << QStringLiteral("$program,0,1") << false << QString();
        QTest::newRow("index only") << QStringLiteral(",1") << false << QString();
        QTest::newRow("empty") << QString() << false << QString();
        // The index is dropped and the missing program is searched, giving no.
        QTest::newRow("missing program") << QStringLiteral("$missing,3") << false << QStringLiteral("$missing");
    }

    void lookupExecutableFromCmd()
    {
        QFETCH(QString, value);
        QFETCH(bool, found);
        QFETCH(QString, searched);
        value.replace(QStringLiteral("$program"), program()).replace(QStringLiteral("$missing"), missing());
        searched.replace(QStringLiteral("$program"), program()).replace(QStringLiteral("$missing"), missing());

        QCOMPARE(Utils::lookupExecutableFromCmd(value, QString()), found);
        // Exactly one "Searching: " line is expected, ending in the path searched or in nothing at
        // all.
        const auto lines = log().matching(QStringLiteral("Searching: "), 1);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().text, QStringLiteral("Searching: ") + searched);
        // Nothing to search is no search.
        QCOMPARE(log().contains(QStringLiteral("Looking for '")), !searched.isEmpty());
    }

    void lookupFileOrFolder()
    {
        // Found through XDG_DATA_DIRS, whose only entry holds the system applications folder.
        QVERIFY(writeFile(systemApplications() + QStringLiteral("/Mail.lnk"), "link"));
        QString found;
        QVERIFY(Utils::lookupFileOrFolderFromSystem(QStandardPaths::ApplicationsLocation, QStringLiteral("Mail.lnk"),
                                                    QStandardPaths::LocateFile, found));
        QCOMPARE(found, systemApplications() + QStringLiteral("/Mail.lnk"));
        // Asked for a folder, the same file is not found and the out-parameter is emptied.
        QVERIFY(!Utils::lookupFileOrFolderFromSystem(QStandardPaths::ApplicationsLocation, QStringLiteral("Mail.lnk"),
                                                     QStandardPaths::LocateDirectory, found));
        QVERIFY(found.isEmpty());
    }

    // ---- the desktop's defaults ------------------------------------------------------------------------------

    void desktopMimeTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mimeType");
        // A scheme becomes "x-scheme-handler/" plus its name in lower case; "+" is allowed in it.
        QTest::newRow("scheme") << QStringLiteral("mailto") << QStringLiteral("x-scheme-handler/mailto");
        QTest::newRow("scheme in capitals") << QStringLiteral("MailTo") << QStringLiteral("x-scheme-handler/mailto");
        QTest::newRow("scheme with signs") << QStringLiteral("web+dorn") << QStringLiteral("x-scheme-handler/web+dorn");
        // An extension goes through the MIME database; one it does not know gives an empty type.
        QTest::newRow("extension") << QStringLiteral(".txt") << QStringLiteral("text/plain");
        QTest::newRow("unknown extension") << KType << QString();
        // A name with a blank or a slash is no scheme and gives an empty type.
        QTest::newRow("not a scheme") << QStringLiteral("mail to") << QString();
        QTest::newRow("path") << QStringLiteral("../mailto") << QString();
    }

    void desktopMimeTypes()
    {
        QFETCH(QString, name);
        QFETCH(QString, mimeType);
        // Only the extension row needs the MIME database linked in init().
        if (name == QLatin1String(".txt") && !QFileInfo(root() + QStringLiteral("/share/mime")).exists())
            QSKIP("No MIME database on this system");
        QCOMPARE(DefaultApps::desktopMimeTypeFor(name), mimeType);
    }

    void desktopMailHandler_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("entry"); // the entry that answers, relative to its applications folder

        // A user default whose entry exists and whose program is on PATH.
        QTest::newRow("default of the user") << QStringLiteral("user-default") << true << QStringLiteral("mailer.desktop");
        // A default list is walked in order: "gone.desktop" is not installed, so "mailer.desktop"
        // answers.
        QTest::newRow("first installed default") << QStringLiteral("gone-then-mailer") << true << QStringLiteral("mailer.desktop");
        // An entry is refused when its Exec program is not found, it is hidden, its TryExec
        // program is missing, its Type is not Application, or it names no program.
        QTest::newRow("program missing") << QStringLiteral("missing-program") << false << QString();
        QTest::newRow("hidden entry") << QStringLiteral("hidden") << false << QString();
        QTest::newRow("try-exec missing") << QStringLiteral("tryexec-missing") << false << QString();
        QTest::newRow("not an application") << QStringLiteral("link") << false << QString();
        QTest::newRow("no program named") << QStringLiteral("no-exec") << false << QString();
        // The list of the current desktop is read before mimeapps.list.
        QTest::newRow("desktop's own list first") << QStringLiteral("desktop-specific") << true << QStringLiteral("desk.desktop");
        // The user's configuration wins over the system's.
        QTest::newRow("user before system") << QStringLiteral("user-over-system") << true << QStringLiteral("mailer.desktop");
        QTest::newRow("system configuration") << QStringLiteral("system-default") << true << QStringLiteral("mailer.desktop");
        // A mimeapps.list inside an applications folder is also read.
        QTest::newRow("list among the applications") << QStringLiteral("applications-list") << true << QStringLiteral("mailer.desktop");
        QTest::newRow("added association") << QStringLiteral("added") << true << QStringLiteral("mailer.desktop");
        // A removal in the user's list hides the same association from the system's added list and
        // from the cache.
        QTest::newRow("association removed above") << QStringLiteral("removed") << false << QString();
        QTest::newRow("declared in the cache") << QStringLiteral("cache") << true << QStringLiteral("mailer.desktop");
        // The id "vendor-mailer.desktop" is found as vendor/mailer.desktop.
        QTest::newRow("entry in a vendor folder") << QStringLiteral("vendor") << true << QStringLiteral("vendor/mailer.desktop");
        QTest::newRow("quoted program with a blank") << QStringLiteral("quoted") << true << QStringLiteral("mailer.desktop");
        // An Exec line whose quote is never closed yields no program.
        QTest::newRow("unclosed quote") << QStringLiteral("unclosed-quote") << false << QString();
        QTest::newRow("rubbish lines are skipped") << QStringLiteral("rubbish") << true << QStringLiteral("mailer.desktop");
        QTest::newRow("other type only") << QStringLiteral("other-type") << false << QString();
        QTest::newRow("nothing") << QString() << false << QString();
    }

    void desktopMailHandler()
    {
        QFETCH(QString, setup);
        QFETCH(bool, found);
        QFETCH(QString, entry);

        // The user's list, in XDG_CONFIG_HOME.
        const QString userList = userConfig() + QStringLiteral("/mimeapps.list");
        const QByteArray defaultMailer = "[Default Applications]\nx-scheme-handler/mailto=mailer.desktop\n";
        // Exec quotes the temporary program path, which may contain blanks.
        const QByteArray mailer = execOf(program());
        if (setup == QLatin1String("user-default")) {
            QVERIFY(writeFile(userList, defaultMailer));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer));
        } else if (setup == QLatin1String("gone-then-mailer")) {
            QVERIFY(writeFile(userList, "[Default Applications]\nx-scheme-handler/mailto=gone.desktop;mailer.desktop;\n"));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer));
        } else if (setup == QLatin1String("missing-program")) {
            QVERIFY(writeFile(userList, defaultMailer));
            // The quoted name is not a path and is not on PATH, so the entry's program is missing.
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), execOf(QStringLiteral("missing-mailer"))));
        } else if (setup == QLatin1String("hidden")) {
            QVERIFY(writeFile(userList, defaultMailer));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer + "Hidden=true\n"));
        } else if (setup == QLatin1String("tryexec-missing")) {
            QVERIFY(writeFile(userList, defaultMailer));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer + "TryExec=missing-mailer\n"));
        } else if (setup == QLatin1String("link")) {
            QVERIFY(writeFile(userList, defaultMailer));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), "Type=Link\nURL=http://example.invalid/\nExec=mailer\n"));
        } else if (setup == QLatin1String("no-exec")) {
            QVERIFY(writeFile(userList, defaultMailer));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), "Type=Application\n"));
        } else if (setup == QLatin1String("desktop-specific")) {
            // The list file name is the first desktop name in lower case followed by
            // "-mimeapps.list": "Test:Other" gives test-mimeapps.list, which names desk.desktop
            // and is read before the user's mimeapps.list.
            setEnvironment("XDG_CURRENT_DESKTOP", "Test:Other");
            QVERIFY(writeFile(userConfig() + QStringLiteral("/test-mimeapps.list"),
                              "[Default Applications]\nx-scheme-handler/mailto=desk.desktop\n"));
            QVERIFY(writeFile(userList, defaultMailer));
            QVERIFY(installEntry(QStringLiteral("desk.desktop"), mailer));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer));
        } else if (setup == QLatin1String("user-over-system")) {
            QVERIFY(writeFile(systemConfig() + QStringLiteral("/mimeapps.list"),
                              "[Default Applications]\nx-scheme-handler/mailto=system.desktop\n"));
            QVERIFY(writeFile(userList, defaultMailer));
            QVERIFY(installEntry(QStringLiteral("system.desktop"), mailer));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer));
        } else if (setup == QLatin1String("system-default")) {
            QVERIFY(writeFile(systemConfig() + QStringLiteral("/mimeapps.list"), defaultMailer));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer, systemApplications()));
        } else if (setup == QLatin1String("applications-list")) {
            QVERIFY(writeFile(systemApplications() + QStringLiteral("/mimeapps.list"), defaultMailer));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer));
        } else if (setup == QLatin1String("added")) {
            // Added associations are tried in order, like the defaults; the first installed entry
            // answers.
            QVERIFY(writeFile(userList, "[Added Associations]\nx-scheme-handler/mailto=gone.desktop;mailer.desktop;\n"));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer));
        } else if (setup == QLatin1String("removed")) {
            QVERIFY(writeFile(userList, "[Removed Associations]\nx-scheme-handler/mailto=mailer.desktop;\n"));
            QVERIFY(writeFile(systemConfig() + QStringLiteral("/mimeapps.list"),
                              "[Added Associations]\nx-scheme-handler/mailto=mailer.desktop;\n"));
            // Both the system's added association and the cache name the entry, yet the user's
            // removal leaves no answer.
            QVERIFY(writeFile(systemApplications() + QStringLiteral("/mimeinfo.cache"),
                              "[MIME Cache]\nx-scheme-handler/mailto=mailer.desktop;\n"));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer));
        } else if (setup == QLatin1String("cache")) {
            // Only the mailto line of the cache matters; the text/plain line names an entry that
            // does not exist.
            QVERIFY(writeFile(systemApplications() + QStringLiteral("/mimeinfo.cache"),
                              "[MIME Cache]\ntext/plain=editor.desktop;\nx-scheme-handler/mailto=mailer.desktop;\n"));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer, systemApplications()));
        } else if (setup == QLatin1String("vendor")) {
            QVERIFY(writeFile(userList, "[Default Applications]\nx-scheme-handler/mailto=vendor-mailer.desktop\n"));
            // The subfolder and the file name join with a dash into the id the list names.
            QVERIFY(installEntry(QStringLiteral("vendor/mailer.desktop"), mailer));
        } else if (setup == QLatin1String("quoted")) {
            const QString spaced = root() + QStringLiteral("/my apps/mail client");
            QVERIFY(makeProgram(spaced));
            QVERIFY(writeFile(userList, defaultMailer));
            // A quoted path with a blank, followed by an extra argument before %u; the quoted part
            // is the program.
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), "Type=Application\nExec=\"" + spaced.toUtf8() + "\" --compose %u\n"));
        } else if (setup == QLatin1String("unclosed-quote")) {
            QVERIFY(writeFile(userList, defaultMailer));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), "Type=Application\nExec=\"" + program().toUtf8() + " %u\n"));
        } else if (setup == QLatin1String("rubbish")) {
            // Three lines are malformed: text outside a group, an empty key, and a line with no
            // "="; each is logged and skipped.
            QVERIFY(writeFile(userList, "just words\n=novalue\n[Default Applications]\nbroken line\n"
                                        "x-scheme-handler/mailto=mailer.desktop\n"));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer));
        } else if (setup == QLatin1String("other-type")) {
            // Only http is associated, so the mailto question finds nothing.
            QVERIFY(writeFile(userList, "[Default Applications]\nx-scheme-handler/http=mailer.desktop\n"));
            QVERIFY(installEntry(QStringLiteral("mailer.desktop"), mailer));
        }

        QString entryPath;
        // entryPath receives the answering entry's path and stays empty when nothing answers.
        QCOMPARE(DefaultApps::isDesktopDefaultAppSet(QStringLiteral("x-scheme-handler/mailto"), &entryPath), found);
        if (found) {
            // Ending in "/applications/" plus the entry checks both the folder kind and the id's
            // relative path.
            QVERIFY2(entryPath.endsWith(QStringLiteral("/applications/") + entry), qPrintable(entryPath));
        } else {
            QVERIFY(entryPath.isEmpty());
        }
        if (setup == QLatin1String("rubbish"))
            QCOMPARE(log().count(QStringLiteral("Ignoring line "), 3), 3);
        // The same answer through the registry question, whose steps find nothing here.
        log().clear();
        // The registry question logs its keys first and, finding no mail program there, gives the
        // desktop's answer.
        QCOMPARE(DefaultApps::isDefaultAppSetForProtocol(QStringLiteral("mailto")), found);
        QVERIFY(log().contains(QStringLiteral("Found keys: ")));
    }

    // The registry is asked first: with a registered mail program, the desktop's files are not read.
    void registryAnswersBeforeTheDesktop()
    {
        // The mailto class in the user's registry names the program for both icon and command.
        setRegistryValues(KUserClasses + QStringLiteral("mailto"),
                          {{"DefaultIcon/.", program() + QStringLiteral(",0")}, {"shell/open/command/.", program()}});
        QVERIFY(DefaultApps::isDefaultAppSetForProtocol(QStringLiteral("mailto")));
        // The registry's yes returns before the desktop lookup would log its start.
        QVERIFY(!log().contains(QStringLiteral("Looking for the desktop's default application")));
    }

    // A file type is answered through its MIME type.
    void fileTypeThroughTheDesktop()
    {
        if (!QFileInfo(root() + QStringLiteral("/share/mime")).exists())
            QSKIP("No MIME database on this system");
        // The desktop's default for text/plain, reached from ".txt" through the MIME database.
        QVERIFY(writeFile(userConfig() + QStringLiteral("/mimeapps.list"), "[Default Applications]\ntext/plain=editor.desktop\n"));
        QVERIFY(installEntry(QStringLiteral("editor.desktop"), execOf(program())));
        QVERIFY(DefaultApps::isDefaultAppSetForProtocol(QStringLiteral(".txt")));
        // No mailto default exists in this test, so the same files give no for mailto.
        QVERIFY(!DefaultApps::isDefaultAppSetForProtocol(QStringLiteral("mailto")));
    }
};

HARNESS_TEST_MAIN(TestDefaultApps)

#include "tst_default_apps.moc"
