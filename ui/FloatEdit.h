#pragma once

#include <QLineEdit>
#include <optional>

// An editor of a floating number (quantity, rate, conversion factor, discount): typed with the
// locale's decimal separator, kept to its decimal places (any number of them) and shown with its
// display format when the editor does not have the focus.
class TFloatEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TFloatEdit(QWidget* parent = nullptr);

    // The value; 0 when empty. While the user types it is the typed text, rounded.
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

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Commit();
    void ShowValue();
    void UpdateValidator();
    bool TypedValue(double& value) const;
    double Rounded(double value) const;

    std::optional<double> fValue;
    QString fDisplayFormat;
    int fDecimals = 2;
    bool fOwnFormat = false, fOwnDecimals = false;
    bool fEditing = false;
};
