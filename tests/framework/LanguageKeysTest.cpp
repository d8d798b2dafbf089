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
// from the window's section (the name it gives its base) or the sections its bases add, and a base's
// key from the section of every window built on it; keys behind named constants (kName, SomeKey())
// count where the name is used, and the list base's keys made of a frame's name are derived for each
// list frame. Where the call shows its values (Refuse, FormatText, FillFirst, also later on a text
// kept in a member), the text's places must match them.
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
        for (const TSource& source : fSources) {
            const std::vector<TUse> uses = Uses(source);
            for (const TUse& use : uses)
                Check(source, use, faults);
            CheckKeptTexts(source, uses, faults);
        }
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
        static const QRegularExpression baseTexts(
            QStringLiteral("AddBaseTexts\\(\\s*QStringLiteral\\(\"(\\w+)\"\\)\\s*\\)"));
        static const QRegularExpression overriding(
            QStringLiteral("\\b(\\w+)\\([^()]*\\)\\s*(?:const\\s*)?override\\b"));
        static const QRegularExpression definition(QStringLiteral("^(?:[\\w:<>,*& ]+ )?(T\\w+)::(\\w+)\\("),
                                                   QRegularExpression::MultilineOption);
        // A list frame's name and the shape it gives its base ({.keyFields = …, .dialog = …}).
        static const QRegularExpression shape(
            QStringLiteral("TFrameDataBrowser\\(\\s*QStringLiteral\\(\"(\\w+)\"\\)\\s*,\\s*\\{"));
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
                fParent[m.captured(1)] = m.captured(2);
            }
            for (auto it = baseTexts.globalMatch(s.code); it.hasNext();) {
                const auto m = it.next();
                fBaseTexts[ClassAt(s, m.capturedStart())] << m.captured(1);
            }
            for (auto it = overriding.globalMatch(s.code); it.hasNext();) {
                const auto m = it.next();
                fOverrides.insert(ClassAt(s, m.capturedStart()) + QStringLiteral("::") + m.captured(1));
            }
            for (auto it = definition.globalMatch(s.code); it.hasNext();) {
                const auto m = it.next();
                fOverrides.insert(m.captured(1) + QStringLiteral("::") + m.captured(2));
            }
            for (auto it = shape.globalMatch(s.code); it.hasNext();) {
                const auto m = it.next();
                fShapes[m.captured(1)] = Arguments(s.code, m.capturedEnd() - 1).join(QLatin1Char(','));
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

    // The classes whose texts a method of the class reads: a manager itself, a window itself and
    // every window built on it (they run its methods with their own texts).
    std::set<QString> Readers(const QString& cls) const
    {
        if (fManagers.count(cls))
            return {cls};
        std::set<QString> readers;
        if (fWindowNames.count(cls))
            readers.insert(cls);
        if (const auto c = fChildren.find(cls); c != fChildren.end())
            for (const QString& child : c->second)
                readers.merge(Readers(child));
        return readers;
    }
    QString SectionOf(const QString& reader) const
    {
        const auto w = fWindowNames.find(reader);
        return w == fWindowNames.end() ? reader : w->second;
    }

    QString TextOf(const QString& section, const QString& key) const
    {
        const auto s = fLanguage.find(section.toLower());
        return s == fLanguage.end() ? QString() : s->second.Value(key);
    }
    // A reader's text: its own section first, then the sections its bases add (AddBaseTexts).
    QString ReaderText(const QString& reader, const QString& key) const
    {
        QString text = TextOf(SectionOf(reader), key);
        for (QString cls = reader; text.isEmpty() && !cls.isEmpty();) {
            if (const auto b = fBaseTexts.find(cls); b != fBaseTexts.end())
                for (const QString& section : b->second)
                    if (text.isEmpty())
                        text = TextOf(section, key);
            const auto p = fParent.find(cls);
            cls = p == fParent.end() ? QString() : p->second;
        }
        return text;
    }
    // True when the class or a base of it below the shared list base has the method of its own.
    bool Overrides(const QString& cls, const QString& method) const
    {
        for (QString c = cls; !c.isEmpty() && c != QLatin1String("TFrameDataBrowser");) {
            if (fOverrides.count(c + QStringLiteral("::") + method))
                return true;
            const auto p = fParent.find(c);
            c = p == fParent.end() ? QString() : p->second;
        }
        return false;
    }

    void Check(const TSource& s, const TUse& use, QStringList& faults) const
    {
        const auto calls = EnclosingCalls(s.code, use.at);
        for (const auto& c : calls)
            if (c.first == QLatin1String("startsWith"))
                return;  // a test of a key's beginning, no text read
        std::set<QString> readers;
        // Texts a window or manager reads from a section it names, or from another manager.
        const qsizetype statement =
            std::max(s.code.lastIndexOf(QLatin1Char(';'), use.at), s.code.lastIndexOf(QLatin1Char('{'), use.at));
        const QString before = s.code.mid(statement + 1, use.at - statement - 1);
        static const QRegularExpression named(
            QStringLiteral("SectionTexts\\(\\s*(?:QStringLiteral\\()?\"(\\w+)\"\\)?\\s*\\)\\s*\\.\\s*Value\\(\\s*$"));
        static const QRegularExpression otherManager(QStringLiteral("(?:->|\\.)\\s*Text\\(\\s*$"));
        static const QRegularExpression ownManager(QStringLiteral("(?:^|[^>.\\w])Text\\(\\s*$"));
        if (const auto m = named.match(before); m.hasMatch()) {
            CheckText(s.path, m.captured(1), use.key, TextOf(m.captured(1), use.key), PassedValues(s.code, calls),
                      faults);
            return;
        }
        if (s.code.mid(use.at + use.key.size() + 2, 40).contains(QRegularExpression(QStringLiteral("^\\)?\\s*\\+"))))
            return;  // the beginning of a key made of names (the list base's, checked on its own)
        if (otherManager.match(before).hasMatch() && !ownManager.match(before).hasMatch()) {
            bool found = false;
            for (const QString& manager : fManagers)
                found = found || !TextOf(manager, use.key).isEmpty();
            if (!found)
                faults
                    << QStringLiteral("%1: \"%2\" is read from a manager whose section lacks it").arg(s.path, use.key);
            return;
        } else {
            const QString cls = ClassAt(s, use.at);
            readers = Readers(cls);
            for (const auto& exempt : kBaseHelperKeys)
                if (cls == QLatin1String(exempt.baseClass) && use.key == QLatin1String(exempt.key))
                    for (auto r = readers.begin(); r != readers.end();)
                        r = SectionOf(*r) == QLatin1String(exempt.section) ? readers.erase(r) : std::next(r);
        }
        const int passed = PassedValues(s.code, calls);
        for (const QString& reader : readers)
            CheckText(s.path, SectionOf(reader), use.key, ReaderText(reader, use.key), passed, faults);
    }

    // A text kept in a member when the manager or window is made (fText = Text(key)) and filled
    // later: its places must match the values each fill passes.
    void CheckKeptTexts(const TSource& s, const std::vector<TUse>& uses, QStringList& faults) const
    {
        static const QRegularExpression kept(QStringLiteral("\\b(f[A-Z]\\w*)\\s*=\\s*(?:this->)?Text\\(\\s*"));
        std::map<QString, std::pair<QString, QString>> members;  // member -> (key, class)
        for (auto it = kept.globalMatch(s.code); it.hasNext();) {
            const auto m = it.next();
            for (const TUse& use : uses)
                if (use.at == m.capturedEnd() || use.at == m.capturedEnd() + QStringLiteral("QStringLiteral(").size())
                    members[m.captured(1)] = {use.key, ClassAt(s, m.capturedStart())};
        }
        static const QRegularExpression fill(
            QStringLiteral("\\b(FormatText|FormatTextNumbers|FillPlaces|FillFirst|Fill)\\(\\s*(f[A-Z]\\w*)\\b"));
        for (auto it = fill.globalMatch(s.code); it.hasNext();) {
            const auto m = it.next();
            const auto member = members.find(m.captured(2));
            if (member == members.end())
                continue;
            const QStringList args = Arguments(s.code, s.code.indexOf(QLatin1Char('('), m.capturedStart()));
            const bool one =
                m.captured(1).startsWith(QLatin1String("Fill")) && m.captured(1) != QLatin1String("FillPlaces");
            const int passed = args.size() < 2 ? -1 : one ? 1 : ListSize(args[1]);
            if (passed < 0)
                continue;
            const auto& [key, cls] = member->second;
            for (const QString& reader : Readers(cls))
                CheckText(s.path, SectionOf(reader), key, ReaderText(reader, key), passed, faults);
        }
    }

    static void CheckText(const QString& path, const QString& section, const QString& key, const QString& text,
                          int passed, QStringList& faults)
    {
        if (text.trimmed().isEmpty())
            faults << QStringLiteral("%1: [%2] lacks %3").arg(path, section, key);
        else if (passed >= 0 && Places(text) != passed)
            faults << QStringLiteral("%1: [%2] %3 has %4 places, the code passes %5")
                          .arg(path, section, key)
                          .arg(Places(text))
                          .arg(passed);
    }

public:
    // The list base's keys made of the frame's name: its dialog's titles when it opens a dialog
    // through its shape, its delete question (places: the shape's values) when it deletes through
    // the base.
    QStringList DerivedFaults() const
    {
        QStringList faults;
        static const QRegularExpression confirmFields(QStringLiteral("\\.confirmFields\\s*=\\s*(\\{[^}]*\\})"));
        for (const auto& [cls, name] : fWindowNames) {
            const auto shape = fShapes.find(name);
            if (shape == fShapes.end() || !name.startsWith(QLatin1String("FrameDataBrowser")))
                continue;
            const QString entity = name.mid(QStringLiteral("FrameDataBrowser").size());
            const QString path = QStringLiteral("[list frame %1]").arg(cls);
            if (shape->second.contains(QLatin1String(".dialog"))) {
                if (!Overrides(cls, QStringLiteral("AddEntry")))
                    CheckText(path, name, QStringLiteral("DialogEdit%1__TitleAdd").arg(entity),
                              ReaderText(cls, QStringLiteral("DialogEdit%1__TitleAdd").arg(entity)), 0, faults);
                if (!Overrides(cls, QStringLiteral("EditEntry")))
                    CheckText(path, name, QStringLiteral("DialogEdit%1__TitleEdit").arg(entity),
                              ReaderText(cls, QStringLiteral("DialogEdit%1__TitleEdit").arg(entity)), 0, faults);
            }
            if (Overrides(cls, QStringLiteral("DeleteRecord")) && !Overrides(cls, QStringLiteral("DeleteEntry"))) {
                const auto fields = confirmFields.match(shape->second);
                const QString key = QStringLiteral("Confirmation__Delete") + entity;
                CheckText(path, name, key, ReaderText(cls, key), fields.hasMatch() ? ListSize(fields.captured(1)) : 0,
                          faults);
            }
        }
        return faults;
    }

private:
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
    std::set<QString> fManagers, fOverrides;
    std::map<QString, QString> fWindowNames, fParent, fShapes;
    std::map<QString, std::set<QString>> fChildren;
    std::map<QString, QStringList> fBaseTexts;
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
    const QStringList faults = scan.Faults() + scan.DerivedFaults();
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
