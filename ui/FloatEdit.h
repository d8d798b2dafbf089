#pragma once

#include <optional>

#include "ui/TypedNumberEdit.h"

// An editor of a floating number (quantity, rate, conversion factor, discount): typed with the
// locale's decimal separator, kept to its decimal places (any number of them) and shown with its
// display format when the editor does not have the focus. A text that is no number in the locale
// (a letter, a thousands separator, a second decimal point) is refused where it was typed: leaving
// the editor or pressing Enter says so and keeps the text and the focus, and the value stays what
// it was. An empty editor holds no value (it reads 0).
class TFloatEdit : public TTypedNumberEdit
{
    Q_OBJECT
public:
    explicit TFloatEdit(QWidget* parent = nullptr);

    // The value; 0 when empty. While the user types it is the typed text, rounded; a typed text that
    // is no number throws EAppError with the refusal's message.
    double Value() const;
    void SetValue(double value);
    bool IsEmpty() const;
    // Empties the editor (its value reads 0).
    void ClearValue();

    // A format of up to three sections "positive;negative;zero" such as "#,##0.00;(#,##0.00)";
    // the decimal places decide the digits shown. Empty: thousands separators.
    void SetDisplayFormat(const QString& format);
    const QString& DisplayFormat() const { return fDisplayFormat; }
    // Digits kept after the decimal point (0 to 15); typed values are rounded to them.
    void SetDecimalPlaces(int decimals);
    int DecimalPlaces() const { return fDecimals; }
    // The shared number format of the window: sets the display format and the decimal places only
    // where the window has not set them itself.
    void ApplySharedFormat(const QString& format, int decimals);

    // The number written with a display format (as above) and the decimal places.
    static QString FormatFloat(const QString& format, int decimals, double value);

signals:
    void valueChanged(double value);

private:
    QString InvalidText() const override;
    bool TypedTextIsNumber() const override;
    void Commit() override;
    void ShowValue() override;
    bool TypedValue(double& value) const;
    double Rounded(double value) const;

    std::optional<double> fValue;
    QString fDisplayFormat;
    int fDecimals = 2;
    bool fOwnFormat = false, fOwnDecimals = false;
};
