/*
 * The amount editor keeps an optional TAmount parsed from text in the user's locale. It shows
 * fixed digits while editing and the display format otherwise. SetValue, ClearValue and the format
 * setters end in ShowValue, and valueChanged fires only when the stored value changes.
 * FormatAmount picks one of up to three format sections, which FormatSection renders. The window's
 * shared format fills only what the window has not set itself.
 */
#include "ui/CurrencyEdit.h"

#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QValidator>

#include "framework/Errors.h"

namespace {
// Lets every character through, so that what the user typed stays visible: a letter or a foreign
// separator dropped while typing would turn "1o0" into 10 without a word. Whether the text is an
// amount is decided when it is taken, where a text that is none is refused with a message.
class TAmountText : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        TAmount amount;
        // Empty text is Acceptable and unparsable text is Intermediate, never Invalid, so no
        // keystroke is rejected.
        return input.trimmed().isEmpty() || TAmount::TryParse(input, QLocale(), amount) ? Acceptable : Intermediate;
    }
};

// A number written with "," grouping and "." as decimal point, in the locale's separators.
QString Localised(const QString& number)
{
    const QLocale locale;
    QString out;
    // Swaps characters one for one: in a locale with "." grouping and "," decimals, "1,234.50"
    // becomes "1.234,50".
    for (const QChar c : number) {
        if (c == QLatin1Char(','))
            out += locale.groupSeparator();
        else if (c == QLatin1Char('.'))
            out += locale.decimalPoint();
        else
            out += c;
    }
    return out;
}

QString GroupThousands(QString whole)
{
    // Inserts a comma every three digits from the right, stopping before position 0: "1234567"
    // gives "1,234,567" and "123" stays as it is.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return whole;
}

// One section of a format: the literal text around its number pattern stays, quotes removed.
QString FormatSection(const QString& section, TAmount value)
{
    // A run of '#', '0' and ',' holding at least one '#' or '0', with an optional fraction, or a
    // bare fraction such as ".00".
    static const QRegularExpression number(QStringLiteral("[#0,]*[#0][#0,]*(\\.[#0]*)?|\\.[#0]+"));
    const auto match = number.match(section);
    auto literal = [](QString s) { return s.remove(QLatin1Char('"')).remove(QLatin1Char('\'')); };
    if (!match.hasMatch())
        return literal(section);
    const QString pattern = match.captured();
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    const QString intPattern = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPattern = dot < 0 ? QString() : pattern.mid(dot + 1);
    // A fraction shows at most four digits, '0' marks a digit that is always shown and '#' one
    // dropped when it is a trailing zero. With "0.0#", 1.5 gives "1.5" and 1.25 gives "1.25".
    const int maxFrac = std::min<int>(4, fracPattern.size());
    const int minFrac = std::min<int>(maxFrac, fracPattern.count(QLatin1Char('0')));

    QString digits = value.Rounded(maxFrac).ToFixed(maxFrac);
    // The sign is removed before padding and grouping and put back in front: -1234 with "#,##0"
    // gives "-1,234".
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    QString fraction = digits.section(QLatin1Char('.'), 1);
    while (fraction.size() > minFrac && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    const int minWhole = static_cast<int>(intPattern.count(QLatin1Char('0')));
    // With no '0' in the integer pattern a zero whole part is left out: 0.5 with "#.00" gives
    // ".50".
    if (minWhole == 0 && whole == QLatin1String("0"))
        whole.clear();
    while (whole.size() < minWhole)
        whole.prepend(QLatin1Char('0'));
    if (intPattern.contains(QLatin1Char(',')))
        whole = GroupThousands(whole);
    QString text = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
    if (negative)
        text.prepend(QLatin1Char('-'));
    // Text around the number pattern is kept with its quotes dropped, so "Rp #,##0" keeps "Rp ".
    return literal(section.left(match.capturedStart())) + Localised(text) + literal(section.mid(match.capturedEnd()));
}
}  // namespace

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : TTypedNumberEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new TAmountText(this));
    connect(this, &QLineEdit::returnPressed, this, &TCurrencyEdit::Commit);
}

QString TCurrencyEdit::FormatAmount(const QString& format, int decimals, TAmount value)
{
    const QString trimmed = format.trimmed();
    // An empty format groups thousands and shows exactly the given decimals: 1234.5 with 2 gives
    // "1,234.50" before localising.
    if (trimmed.isEmpty()) {
        QString digits = value.ToFixed(decimals);
        const bool negative = digits.startsWith(QLatin1Char('-'));
        if (negative)
            digits.remove(0, 1);
        const QString whole = GroupThousands(digits.section(QLatin1Char('.'), 0, 0));
        const QString fraction = digits.section(QLatin1Char('.'), 1);
        return Localised((negative ? QStringLiteral("-") : QString()) + whole +
                         (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction));
    }
    const QStringList sections = format.split(QLatin1Char(';'));
    // The zero section is checked before the negative one. The negative section gets the absolute
    // value, so its own text, such as parentheses, marks the sign. A missing or empty section
    // falls back to the first.
    if (sections.size() >= 3 && value.IsZero() && !sections[2].isEmpty())
        return FormatSection(sections[2], value);
    if (value < TAmount() && sections.size() >= 2 && !sections[1].isEmpty())
        return FormatSection(sections[1], -value);
    return FormatSection(sections[0], value);
}

QString TCurrencyEdit::InvalidText() const
{
    return InvalidNumberText(QStringLiteral("TCurrencyEdit"), QLocale().toString(1250.5, 'f', 2));
}

bool TCurrencyEdit::TypedValue(TAmount& value) const
{
    const QString typed = text().trimmed();
    // A lone minus sign is only the start of a number and counts as no value.
    if (typed.isEmpty() || typed == QLatin1String("-"))
        return false;
    if (!TAmount::TryParse(typed, QLocale(), value))
        return false;
    value = value.Rounded(fDecimals);
    return true;
}

bool TCurrencyEdit::TypedTextIsNumber() const
{
    TAmount value;
    const QString typed = text().trimmed();
    return typed.isEmpty() || TAmount::TryParse(typed, QLocale(), value);
}

TAmount TCurrencyEdit::Value() const
{
    if (fEditing) {
        // A text that is no amount is never read as 0 (a Save clicked with the mouse reads it).
        if (!TypedTextIsNumber())
            throw EAppError(InvalidText());
        TAmount typed;
        return TypedValue(typed) ? typed : TAmount();
    }
    return fValue.value_or(TAmount());
}

bool TCurrencyEdit::IsEmpty() const
{
    if (fEditing) {
        TAmount typed;
        return !TypedValue(typed);
    }
    return !fValue.has_value();
}

void TCurrencyEdit::SetValue(TAmount value)
{
    // The comparison uses the value before rounding, so 1.004 set over a stored 1.00 with 2
    // decimals still emits valueChanged.
    const bool changed = fValue != value;
    fValue = value.Rounded(fDecimals);
    ShowValue();
    if (changed)
        emit valueChanged(*fValue);
}

void TCurrencyEdit::ClearValue()
{
    const bool changed = fValue.has_value();
    fValue.reset();
    ShowValue();
    if (changed)
        emit valueChanged(TAmount());
}

void TCurrencyEdit::SetDisplayFormat(const QString& format)
{
    fDisplayFormat = format;
    fOwnFormat = true;
    ShowValue();
}

void TCurrencyEdit::SetDecimalPlaces(int decimals)
{
    fOwnDecimals = true;
    // Decimals outside 0 to 4 are clamped, and the stored value is rounded again to match what is
    // shown.
    fDecimals = std::clamp(decimals, 0, 4);
    if (fValue)
        fValue = fValue->Rounded(fDecimals);
    ShowValue();
}

void TCurrencyEdit::ApplySharedFormat(const QString& format, int decimals)
{
    // The setters mark what they set as the window's own; the shared values leave it unmarked.
    const bool ownFormat = fOwnFormat, ownDecimals = fOwnDecimals;
    if (!ownDecimals)
        SetDecimalPlaces(decimals);
    if (!ownFormat)
        SetDisplayFormat(format);
    fOwnFormat = ownFormat;
    fOwnDecimals = ownDecimals;
}

void TCurrencyEdit::Commit()
{
    TAmount typed;
    const std::optional<TAmount> value = TypedValue(typed) ? std::optional<TAmount>(typed) : std::nullopt;
    // When TypedValue fails, as for empty text, there is no value; a change either way emits the
    // new value, or 0 when there is none.
    const bool changed = value != fValue;
    fValue = value;
    if (changed)
        emit valueChanged(fValue.value_or(TAmount()));
    if (fEditing)
        setText(fValue ? fValue->ToFixed(fDecimals, QLocale().decimalPoint().front()) : QString());
}

void TCurrencyEdit::ShowValue()
{
    if (fEditing)
        setText(fValue ? fValue->ToFixed(fDecimals, QLocale().decimalPoint().front()) : QString());
    else
        setText(fValue ? FormatAmount(fDisplayFormat, fDecimals, *fValue) : QString());
}
