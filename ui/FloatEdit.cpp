/*
 * Implements the floating-number editor. The value lives in an optional fValue, where empty means
 * no value, and the text shown depends on fEditing: plain digits while typing, the display format
 * otherwise. Typed text passes a validator that lets every character through, is parsed by
 * TUtils::TryParseFloat and rounded to fDecimals through Plain, and Commit moves it into fValue.
 * SetValue, ClearValue and Commit emit valueChanged only when the stored value changes. The format
 * and decimal setters mark what they set as the editor's own, so ApplySharedFormat leaves those
 * settings alone.
 */
#include "ui/FloatEdit.h"

#include <QLocale>
#include <QValidator>
#include <algorithm>
#include <cmath>

#include "framework/Errors.h"
#include "framework/Utils.h"

namespace {
constexpr int kMaxDecimals = 15;

// The number rounded to the decimals, written locale-free ("-2.718282").
QString Plain(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // Rounding a small negative value can print as "-0.00"; when no digit is nonzero the minus is
    // removed, so -0.001 at 2 decimals gives "0.00".
    bool nonZero = false;
    for (const QChar c : text)
        nonZero = nonZero || (c.isDigit() && c != QLatin1Char('0'));
    return nonZero ? text : text.remove(QLatin1Char('-'));
}
// Lets every character through, so that what the user typed stays visible: a character dropped
// while typing would turn "2.5" under a comma locale into 25 without a word. Whether the text is a
// number is decided when it is taken.
class TNumberText : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        double value = 0;
        // Text that is empty or parses is Acceptable, and anything else Intermediate; QLineEdit
        // keeps Intermediate text but emits returnPressed only for Acceptable text.
        return input.trimmed().isEmpty() || TUtils::TryParseFloat(input, value) ? Acceptable : Intermediate;
    }
};

}  // namespace

TFloatEdit::TFloatEdit(QWidget* parent) : TTypedNumberEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new TNumberText(this));
    // Enter commits the typed text, but because of the validator an unparseable text never reaches
    // Commit this way.
    connect(this, &QLineEdit::returnPressed, this, &TFloatEdit::Commit);
}

QString TFloatEdit::FormatFloat(const QString& format, int decimals, double value)
{
    // Decimals outside 0 to 15 are clamped, so a request for 20 writes 15 digits; a blank format
    // becomes a plain thousands-separated pattern.
    const QString plain = Plain(value, std::clamp(decimals, 0, kMaxDecimals));
    return TUtils::FormatNumber(format.trimmed().isEmpty() ? QStringLiteral("#,##0") : format, plain);
}

QString TFloatEdit::InvalidText() const
{
    // The example number is written in the current locale without grouping, so the message shows
    // the number the way the user must type it, with that locale's decimal separator.
    QLocale example;
    example.setNumberOptions(QLocale::OmitGroupSeparator);
    return InvalidNumberText(QStringLiteral("TFloatEdit"), example.toString(1250.5, 'f', 2));
}

double TFloatEdit::Rounded(double value) const
{
    // Rounding through the written text keeps the stored value equal to the digits shown; at 2
    // decimals 3.14159 becomes 3.14.
    return Plain(value, fDecimals).toDouble();
}

bool TFloatEdit::TypedValue(double& value) const
{
    const QString typed = text().trimmed();
    // A lone minus sign, as when starting to type a negative number, counts as no value rather
    // than as an error.
    if (typed.isEmpty() || typed == QLocale().negativeSign())
        return false;
    double parsed = 0;
    if (!TUtils::TryParseFloat(typed, parsed))
        return false;
    value = Rounded(parsed);
    return true;
}

bool TFloatEdit::TypedTextIsNumber() const
{
    double value = 0;
    const QString typed = text().trimmed();
    // Empty text and a lone minus count as numbers here, so Value reads them as 0 instead of
    // throwing.
    return typed.isEmpty() || typed == QLocale().negativeSign() || TUtils::TryParseFloat(typed, value);
}

double TFloatEdit::Value() const
{
    // While the editor has the focus, the typed text decides the value, since Commit may not have
    // run yet.
    if (fEditing) {
        // A text that is no number is never read as 0 (a Save clicked with the mouse reads it).
        if (!TypedTextIsNumber())
            throw EAppError(InvalidText());
        double typed = 0;
        return TypedValue(typed) ? typed : 0.0;
    }
    return fValue.value_or(0.0);
}

bool TFloatEdit::IsEmpty() const
{
    if (fEditing) {
        double typed = 0;
        return !TypedValue(typed);
    }
    return !fValue.has_value();
}

void TFloatEdit::SetValue(double value)
{
    // NaN or infinity is stored as 0; the optional is always set here, so the dereference below is
    // valid.
    const std::optional<double> rounded = std::isfinite(value) ? Rounded(value) : 0.0;
    // Comparing the optionals: setting 0 on an empty editor counts as a change, and setting the
    // same rounded value twice emits once.
    const bool changed = fValue != rounded;
    fValue = rounded;
    ShowValue();
    if (changed)
        emit valueChanged(*fValue);
}

void TFloatEdit::ClearValue()
{
    const bool changed = fValue.has_value();
    fValue.reset();
    ShowValue();
    if (changed)
        emit valueChanged(0.0);
}

void TFloatEdit::SetDisplayFormat(const QString& format)
{
    fDisplayFormat = format;
    fOwnFormat = true;
    ShowValue();
}

void TFloatEdit::SetDecimalPlaces(int decimals)
{
    fOwnDecimals = true;
    fDecimals = std::clamp(decimals, 0, kMaxDecimals);
    // The kept value is rounded again to the new places: 1.256 with the decimals then set to 1
    // becomes 1.3, without a valueChanged.
    if (fValue)
        fValue = Rounded(*fValue);
    ShowValue();
}

void TFloatEdit::ApplySharedFormat(const QString& format, int decimals)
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

void TFloatEdit::Commit()
{
    double typed = 0;
    // A text that gives no value, such as empty text or a lone minus, leaves fValue empty.
    const std::optional<double> value = TypedValue(typed) ? std::optional<double>(typed) : std::nullopt;
    const bool changed = value != fValue;
    fValue = value;
    if (changed)
        emit valueChanged(fValue.value_or(0.0));
    // Rewriting the text while editing shows the rounded value, so 1.239 typed at 2 decimals reads
    // 1.24 after Enter.
    if (fEditing)
        ShowValue();
}

void TFloatEdit::ShowValue()
{
    if (!fValue)
        setText(QString());
    else if (fEditing)
        setText(TUtils::FormatNumber(QStringLiteral("0"), Plain(*fValue, fDecimals)));
    else
        setText(FormatFloat(fDisplayFormat, fDecimals, *fValue));
}
