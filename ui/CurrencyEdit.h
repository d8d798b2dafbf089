#pragma once

#include <optional>

#include "framework/Amount.h"
#include "ui/TypedNumberEdit.h"

// An amount editor: the value is a TAmount, typed in the user's locale (its decimal point, group
// separators where the locale puts them) and shown with its display format (in the locale's
// separators) when it does not have the focus. A text that is no amount in the locale is refused
// where it was typed: leaving the editor or pressing Enter says so and keeps the text and the focus,
// and the value stays what it was. An empty editor holds no value (it reads 0); a dialog that needs
// an amount refuses it with its own message.
class TCurrencyEdit : public TTypedNumberEdit
{
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);

    // The value; 0 when empty. While the user types it is the typed text, rounded.
    TAmount Value() const;
    void SetValue(TAmount value);
    bool IsEmpty() const;
    // Empties the editor (its value reads 0).
    void ClearValue();

    // A format of up to three sections "positive;negative;zero" such as "Rp #,##0.00;(Rp #,##0.00)".
    // Empty: thousands separators and the decimal places.
    void SetDisplayFormat(const QString& format);
    const QString& DisplayFormat() const { return fDisplayFormat; }
    // Digits kept after the decimal point (0 to 4); typed values are rounded to them.
    void SetDecimalPlaces(int decimals);
    int DecimalPlaces() const { return fDecimals; }
    // The shared number format of the window: sets the display format and the decimal places only
    // where the window has not set them itself.
    void ApplySharedFormat(const QString& format, int decimals);

    // The amount written with a display format (as above) and the decimal places.
    static QString FormatAmount(const QString& format, int decimals, TAmount value);

signals:
    void valueChanged(TAmount value);

private:
    QString InvalidText() const override;
    bool TypedTextIsNumber() const override;
    void Commit() override;
    void ShowValue() override;
    bool TypedValue(TAmount& value) const;

    std::optional<TAmount> fValue;
    QString fDisplayFormat;
    int fDecimals = 2;
    bool fOwnFormat = false, fOwnDecimals = false;
};
