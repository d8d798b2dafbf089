#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>
#include <vector>

#include "framework/ModuleLanguage.h"

// Every message key the program names must have a text in the language-file section it is read
// from: a missing one shows an empty box. The sources are read as text: a key written in a method
// of a manager is read from the manager's section ([T<Entity>]), one written in a method of a window
// from the window's section (the name it gives its base), one of a window base from the section of
// every window built on it; keys behind named constants (kName, SomeKey()) count where the name is
// used. Where the call shows its values (Refuse, FormatText, FillFirst), the text's places must
// match them.
namespace {
const QStringList kCodeFolders = {"admin",     "app",       "cash",   "documents", "fixedassets",
                                  "framework", "inventory", "ledger", "payroll",   "purchasing",
                                  "reference", "selling",   "ui"};
const QString kKey = QStringLiteral("\"([A-Z][A-Za-z]*__[A-Za-z0-9_]+)\"");

// A window base's helper that only some of its windows call: the key belongs to those alone.
struct TBaseHelperKey
{
    const char* baseClass;
    const char* key;
    const char* section;  // a window that does not call the helper
};
const TBaseHelperKey kBaseHelperKeys[] = {
    // The opening-balance date of the receivable and payable dialogs; their payment dialogs have none.
    {"TDialogEditOpenItem", "MsgErr__BeginningBalanceDateError", "DialogEditARPayment"},
    {"TDialogEditOpenItem", "MsgErr__BeginningBalanceDateError", "DialogEditAPPayment"},
};

struct TSource
{
    QString path;
    QString code;  // comments blanked, positions kept
};

// Comments become blanks, so that a key a comment names is not a use and positions stay.
QString WithoutComments(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            for (++i; i < out.size() && out[i] != c; ++i)
                if (out[i] == QLatin1Char('\\'))
                    ++i;
        } else if (c == QLatin1Char('/') && i + 1 < out.size() && out[i + 1] == QLatin1Char('/')) {
            for (; i < out.size() && out[i] != QLatin1Char('\n'); ++i)
                out[i] = QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < out.size() && out[i + 1] == QLatin1Char('*')) {
            for (; i + 1 < out.size() && !(out[i] == QLatin1Char('*') && out[i + 1] == QLatin1Char('/')); ++i)
                if (out[i] != QLatin1Char('\n'))
                    out[i] = QLatin1Char(' ');
            out[i] = out[i + 1] = QLatin1Char(' ');
        }
    }
    return out;
}

std::vector<TSource> ReadSources()
{
    std::vector<TSource> sources;
    for (const QString& folder : kCodeFolders) {
        QDirIterator it(QStringLiteral(CRV_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            sources.push_back({file.fileName().mid(QStringLiteral(CRV_SOURCE_DIR "/").size()),
                               WithoutComments(QString::fromUtf8(file.readAll()))});
        }
    }
    return sources;
}

// Section name (lower case) -> its texts, read the way the program reads them.
std::map<QString, TNameValueList> ReadLanguage()
{
    const QString folder = QStringLiteral(CRV_SOURCE_DIR "/languages");
    QFile file(folder + QStringLiteral("/English.lang"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    TNameValueList settings;
    settings.Add(QStringLiteral("Language"), QStringLiteral("English"));
    const TLanguage language(folder);
    std::map<QString, TNameValueList> sections;
    static const QRegularExpression head(QStringLiteral("^\\[(.+)\\]\\s*$"), QRegularExpression::MultilineOption);
    for (auto it = head.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
        const QString name = it.next().captured(1);
        sections.emplace(name.toLower(), language.LoadSection(settings, name));
    }
    return sections;
}

// The places a text has for values: "%s" and "%d" each, "%1" to "%9" once each.
int Places(const QString& text)
{
    int places = 0;
    std::set<QChar> numbered;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('%'))
            continue;
        const QChar next = text[i + 1];
        if (next == QLatin1Char('s') || next == QLatin1Char('d'))
            ++places;
        else if (next >= QLatin1Char('1') && next <= QLatin1Char('9'))
            numbered.insert(next);
        ++i;
    }
    return places + static_cast<int>(numbered.size());
}

// The top-level arguments of the call whose "(" is at `open`.
QStringList Arguments(const QString& code, qsizetype open)
{
    QStringList args;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('"')) {
            for (++i; i < code.size() && code[i] != QLatin1Char('"'); ++i)
                if (code[i] == QLatin1Char('\\'))
                    ++i;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (--depth == 0) {
                args << code.mid(start, i - start).trimmed();
                break;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            args << code.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    return args;
}

// The values a braced list holds ("{a, f(b, c)}" holds two); -1 when the text is no braced list.
int ListSize(const QString& arg)
{
    if (!arg.startsWith(QLatin1Char('{')))
        return -1;
    const QStringList items = Arguments(arg, 0);
    return items.size() == 1 && items[0].isEmpty() ? 0 : static_cast<int>(items.size());
}

// The calls that enclose a position within its statement, innermost first: name and "(" position.
std::vector<std::pair<QString, qsizetype>> EnclosingCalls(const QString& code, qsizetype at)
{
    std::vector<std::pair<QString, qsizetype>> calls;
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = code[i];
        if (c == QLatin1Char(')') || c == QLatin1Char('}'))
            ++depth;
        else if (c == QLatin1Char('(') || c == QLatin1Char('{')) {
            if (depth > 0) {
                --depth;
                continue;
            }
            if (c == QLatin1Char('{'))
                break;
            qsizetype end = i;
            while (end > 0 && code[end - 1].isSpace())
                --end;
            qsizetype begin = end;
            while (begin > 0 && (code[begin - 1].isLetterOrNumber() || code[begin - 1] == QLatin1Char('_')))
                --begin;
            calls.emplace_back(code.mid(begin, end - begin), i);
        } else if (c == QLatin1Char(';') && depth == 0)
            break;
    }
    return calls;
}

struct TUse
{
    qsizetype at;
    QString key;
};

class TKeyScan
{
public:
    TKeyScan() : fSources(ReadSources()), fLanguage(ReadLanguage())
    {
        ReadClasses();
        ReadNamedKeys();
    }

    // One line per key a section lacks or whose places do not match the values passed.
    QStringList Faults() const
    {
        QStringList faults;
        for (const TSource& source : fSources)
            for (const TUse& use : Uses(source))
                Check(source, use, faults);
        faults.removeDuplicates();
        faults.sort();
        return faults;
    }
    int ManagerCount() const { return static_cast<int>(fManagers.size()); }
    int WindowCount() const { return static_cast<int>(fWindowNames.size()); }

private:
    void ReadClasses()
    {
        static const QRegularExpression registered(QStringLiteral("REGISTER_MANAGER\\((\\w+)\\)"));
        static const QRegularExpression named(
            QStringLiteral("\\b(T\\w+)::\\1\\([^)]*\\)\\s*:\\s*T\\w+\\(\\s*QStringLiteral\\(\"(\\w+)\"\\)"));
        static const QRegularExpression derived(
            QStringLiteral("class\\s+(T\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(T\\w+)"));
        for (const TSource& s : fSources) {
            for (auto it = registered.globalMatch(s.code); it.hasNext();)
                fManagers.insert(it.next().captured(1));
            for (auto it = named.globalMatch(s.code); it.hasNext();) {
                const auto m = it.next();
                fWindowNames[m.captured(1)] = m.captured(2);
            }
            for (auto it = derived.globalMatch(s.code); it.hasNext();) {
                const auto m = it.next();
                fChildren[m.captured(2)].insert(m.captured(1));
                if (s.path.startsWith(QLatin1String("ui/")) || s.path.startsWith(QLatin1String("framework/")))
                    fSharedBases.insert(m.captured(1));
            }
        }
    }

    // Key functions (SomeKey() { return "X__Y"; }) of every file, constants (kName = "X__Y") per file.
    void ReadNamedKeys()
    {
        static const QRegularExpression function(
            QStringLiteral("(\\w+)\\(\\)\\s*(?:const\\s*)?\\{\\s*return\\s+(?:QStringLiteral|QLatin1String|QString::"
                           "fromLatin1|QString)?\\(?\\s*") +
            kKey);
        static const QRegularExpression constant(
            QStringLiteral("\\b(k[A-Z]\\w*)(?:\\[\\])?\\s*=\\s*(?:QStringLiteral\\()?\\s*") + kKey);
        for (const TSource& s : fSources) {
            for (auto it = function.globalMatch(s.code); it.hasNext();) {
                const auto m = it.next();
                fFunctions[m.captured(1)].push_back({ClassAt(s, m.capturedStart()), m.captured(2)});
            }
            for (auto it = constant.globalMatch(s.code); it.hasNext();) {
                const auto m = it.next();
                fConstants[s.path][m.captured(1)] = m.captured(2);
            }
        }
    }

    // The class whose method (or, in a header, whose body) holds the position; empty outside.
    static QString ClassAt(const TSource& s, qsizetype at)
    {
        static const QRegularExpression anchor(QStringLiteral("^(?:[\\w:<>,*& ]+ )?(T\\w+)::~?\\w+\\((?![^\\n]*;[ "
                                                              "\\t]*$)|^\\s*(?:class|struct)\\s+(T\\w+)\\b[^;]*?\\{"),
                                               QRegularExpression::MultilineOption);
        QString found;
        for (auto it = anchor.globalMatch(s.code); it.hasNext();) {
            const auto m = it.next();
            if (m.capturedStart() > at)
                break;
            found = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        }
        return found;
    }

    std::vector<TUse> Uses(const TSource& s) const
    {
        std::vector<TUse> uses;
        static const QRegularExpression literal(kKey);
        for (auto it = literal.globalMatch(s.code); it.hasNext();) {
            const auto m = it.next();
            uses.push_back({m.capturedStart(), m.captured(1)});
        }
        static const QRegularExpression call(
            QStringLiteral("\\b(?:(\\w+)::)?(\\w+)\\s*\\(\\s*\\)(?!\\s*(?:const\\s*)?\\{)"));
        for (auto it = call.globalMatch(s.code); it.hasNext();) {
            const auto m = it.next();
            const auto named = fFunctions.find(m.captured(2));
            if (named == fFunctions.end())
                continue;
            std::set<QString> keys;
            for (const auto& definition : named->second)
                keys.insert(definition.second);
            // Equal names of other classes with other keys: the one the call names or runs in.
            for (const auto& [owner, key] : named->second)
                if (keys.size() == 1 || owner == m.captured(1) || owner == ClassAt(s, m.capturedStart())) {
                    uses.push_back({m.capturedStart(), key});
                    if (keys.size() == 1)
                        break;
                }
        }
        const auto constants = fConstants.find(s.path);
        if (constants != fConstants.end())
            for (const auto& [name, key] : constants->second) {
                const QRegularExpression use(QStringLiteral("\\b%1\\b(?!\\s*(?:\\[\\])?\\s*=)").arg(name));
                for (auto it = use.globalMatch(s.code); it.hasNext();)
                    uses.push_back({it.next().capturedStart(), key});
            }
        return uses;
    }

    // The sections a class reads its own texts from: a manager's class name, a window's name, the
    // windows built on a base of an area; none for the shared bases of ui/ and framework/ (they name
    // their sections themselves) and for classes that read no texts.
    std::set<QString> Sections(const QString& cls) const
    {
        if (fManagers.count(cls))
            return {cls};
        std::set<QString> sections;
        if (const auto w = fWindowNames.find(cls); w != fWindowNames.end())
            sections.insert(w->second);
        else if (fSharedBases.count(cls))
            return sections;
        // A window built on another runs the other's methods with its own texts.
        if (const auto c = fChildren.find(cls); c != fChildren.end())
            for (const QString& child : c->second)
                sections.merge(Sections(child));
        return sections;
    }

    QString TextOf(const QString& section, const QString& key) const
    {
        const auto s = fLanguage.find(section.toLower());
        return s == fLanguage.end() ? QString() : s->second.Value(key);
    }

    void Check(const TSource& s, const TUse& use, QStringList& faults) const
    {
        const auto calls = EnclosingCalls(s.code, use.at);
        for (const auto& c : calls)
            if (c.first == QLatin1String("startsWith"))
                return;  // a test of a key's beginning, no text read
        std::set<QString> sections;
        // Texts a window or manager reads from a section it names, or from another manager.
        const qsizetype statement =
            std::max(s.code.lastIndexOf(QLatin1Char(';'), use.at), s.code.lastIndexOf(QLatin1Char('{'), use.at));
        const QString before = s.code.mid(statement + 1, use.at - statement - 1);
        static const QRegularExpression named(
            QStringLiteral("SectionTexts\\(\\s*(?:QStringLiteral\\()?\"(\\w+)\"\\)?\\s*\\)\\s*\\.\\s*Value\\(\\s*$"));
        static const QRegularExpression otherManager(QStringLiteral("(?:->|\\.)\\s*Text\\(\\s*$"));
        static const QRegularExpression ownManager(QStringLiteral("(?:^|[^>.\\w])Text\\(\\s*$"));
        if (const auto m = named.match(before); m.hasMatch()) {
            sections = {m.captured(1)};
        } else if (otherManager.match(before).hasMatch() && !ownManager.match(before).hasMatch()) {
            bool found = false;
            for (const QString& manager : fManagers)
                found = found || !TextOf(manager, use.key).isEmpty();
            if (!found)
                faults
                    << QStringLiteral("%1: \"%2\" is read from a manager whose section lacks it").arg(s.path, use.key);
            return;
        } else {
            const QString cls = ClassAt(s, use.at);
            sections = Sections(cls);
            for (const auto& exempt : kBaseHelperKeys)
                if (cls == QLatin1String(exempt.baseClass) && use.key == QLatin1String(exempt.key))
                    sections.erase(QString::fromLatin1(exempt.section));
        }
        const int passed = PassedValues(s.code, calls);
        for (const QString& section : sections) {
            const QString text = TextOf(section, use.key);
            if (text.trimmed().isEmpty())
                faults << QStringLiteral("%1: [%2] lacks %3").arg(s.path, section, use.key);
            else if (passed >= 0 && Places(text) != passed)
                faults << QStringLiteral("%1: [%2] %3 has %4 places, the code passes %5")
                              .arg(s.path, section, use.key)
                              .arg(Places(text))
                              .arg(passed);
        }
    }

    // How many values the call that shows the key passes; -1 when the code does not show it there.
    static int PassedValues(const QString& code, const std::vector<std::pair<QString, qsizetype>>& calls)
    {
        for (const auto& [name, open] : calls) {
            const QStringList args = Arguments(code, open);
            if (name == QLatin1String("Refuse"))
                return args.size() < 3 ? 0 : ListSize(args[2]);
            if (name == QLatin1String("FormatText") || name == QLatin1String("FormatTextNumbers"))
                return args.size() < 2 ? -1 : ListSize(args[1]);
            if (name == QLatin1String("FillFirst"))
                return 1;
        }
        return -1;
    }

    std::vector<TSource> fSources;
    std::map<QString, TNameValueList> fLanguage;
    std::set<QString> fManagers, fSharedBases;
    std::map<QString, QString> fWindowNames;
    std::map<QString, std::set<QString>> fChildren;
    std::map<QString, std::vector<std::pair<QString, QString>>> fFunctions;  // name -> (class, key)
    std::map<QString, std::map<QString, QString>> fConstants;                // file -> name -> key
};
}  // namespace

TEST(LanguageKeys, EveryKeyTheCodeReadsHasATextInItsSectionWithItsPlaces)
{
    const TKeyScan scan;
    // The scan must see the program, or it would pass on nothing.
    EXPECT_GT(scan.ManagerCount(), 60);
    EXPECT_GT(scan.WindowCount(), 150);
    const QStringList faults = scan.Faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join('\n').toStdString();
}

TEST(LanguageKeys, PlacesCountEachValueTheTextTakes)
{
    struct Case
    {
        const char* text;
        int places;
    };
    const Case cases[] = {{"no places", 0}, {"%s of %s", 2}, {"%d%%", 1}, {"%1 and %2, again %1", 2}, {"100%", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Places(QString::fromLatin1(c.text)), c.places) << c.text;
    EXPECT_EQ(ListSize("{a, f(b, c), {d, e}}"), 3);
    EXPECT_EQ(ListSize("{}"), 0);
    EXPECT_EQ(ListSize("values"), -1);
}
