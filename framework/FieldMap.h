#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

#include "framework/Amount.h"
#include "framework/Query.h"
#include "framework/Sql.h"

// How a mapped member travels: Write members are read from the view and written to the writing
// procedures (in map order); Read members are only shown (names the view joins in).
enum class TFieldUse { Write, Read };

// One member of a record against its view column.
template <typename T>
class TFieldOf
{
public:
    using TMember = std::variant<QString T::*, TAmount T::*, double T::*, qint16 T::*, qint32 T::*, qint64 T::*,
                                 bool T::*, QDate T::*, QDateTime T::*>;

    template <typename M>
    TFieldOf(const char* column, M member, TFieldUse use = TFieldUse::Write)
        : fColumn(QString::fromLatin1(column)), fMember(TMember(member)), fUse(use)
    {
    }

    const QString& Column() const { return fColumn; }
    TFieldUse Use() const { return fUse; }
    bool Writes() const { return fUse == TFieldUse::Write; }
    // True when this entry maps the given member.
    template <typename M>
    bool Maps(M member) const
    {
        const TMember other(member);
        return other.index() == fMember.index() && other == fMember;
    }

    // The member from a query cell of this column.
    void Read(T& entry, const TField& field) const
    {
        std::visit(
            [&](auto m) {
                using V = std::remove_reference_t<decltype(entry.*m)>;
                if constexpr (std::is_same_v<V, QString>)
                    entry.*m = field.AsString();
                else if constexpr (std::is_same_v<V, TAmount>)
                    entry.*m = field.AsAmount();
                else if constexpr (std::is_same_v<V, double>)
                    entry.*m = field.AsFloat();
                else if constexpr (std::is_same_v<V, bool>)
                    entry.*m = field.AsBoolean();
                else if constexpr (std::is_same_v<V, QDate>)
                    entry.*m = field.AsDate();
                else if constexpr (std::is_same_v<V, QDateTime>)
                    entry.*m = field.AsDateTime();
                else
                    entry.*m = static_cast<V>(field.AsInt64());
            },
            fMember);
    }

    // The member as the literal the writing procedures take.
    TSqlValue Value(const T& entry) const
    {
        return std::visit(
            [&](auto m) -> TSqlValue {
                using V = std::remove_cvref_t<decltype(entry.*m)>;
                if constexpr (std::is_same_v<V, QString>)
                    return TSql::Text(entry.*m);
                else if constexpr (std::is_same_v<V, TAmount>)
                    return TSql::Amount(entry.*m);
                else if constexpr (std::is_same_v<V, double>)
                    return TSql::Decimal(entry.*m);
                else if constexpr (std::is_same_v<V, bool>)
                    return TSql::Bool(entry.*m);
                else if constexpr (std::is_same_v<V, QDate>)
                    return TSql::Date(entry.*m);
                else if constexpr (std::is_same_v<V, QDateTime>)
                    return TSql::DateTime(entry.*m);
                else
                    return TSql::Int(entry.*m);
            },
            fMember);
    }

    // The member as a variant, for the controls bound to it (TAmount as TAmount).
    QVariant Get(const T& entry) const
    {
        return std::visit(
            [&](auto m) -> QVariant {
                using V = std::remove_cvref_t<decltype(entry.*m)>;
                if constexpr (std::is_same_v<V, TAmount>)
                    return QVariant::fromValue(entry.*m);
                else
                    return QVariant(entry.*m);
            },
            fMember);
    }
    void Set(T& entry, const QVariant& value) const
    {
        std::visit(
            [&](auto m) {
                using V = std::remove_reference_t<decltype(entry.*m)>;
                entry.*m = value.value<V>();
            },
            fMember);
    }

private:
    QString fColumn;
    TMember fMember;
    TFieldUse fUse;
};

// A record's members against its view's columns, in the order the writing procedures take them.
// Managers read rows and write values through it; dialogs bind controls to its members.
template <typename T>
class TFieldMap
{
public:
    TFieldMap(std::initializer_list<TFieldOf<T>> fields) : fFields(fields) {}

    const std::vector<TFieldOf<T>>& Fields() const { return fFields; }

    // The literals of the Write members, in map order.
    std::vector<TSqlValue> Values(const T& entry) const
    {
        std::vector<TSqlValue> values;
        values.reserve(fFields.size());
        for (const auto& f : fFields)
            if (f.Writes())
                values.push_back(f.Value(entry));
        return values;
    }
    // Fills the record from the current row. A Write column missing from the row is an error (the
    // record would go back to the database incomplete); a missing Read column leaves the member.
    void Read(T& entry, TQuery& row) const
    {
        for (const auto& f : fFields) {
            if (auto field = row.FindField(f.Column()))
                f.Read(entry, *field);
            else if (f.Writes())
                row.FieldByName(f.Column());  // throws "Field ... not found"
        }
    }
    std::unique_ptr<T> FromRow(TQuery& row) const
    {
        auto entry = std::make_unique<T>();
        Read(*entry, row);
        return entry;
    }
    // The entry that maps the member; nullptr when none does.
    template <typename M>
    const TFieldOf<T>* Find(M member) const
    {
        for (const auto& f : fFields)
            if (f.Maps(member))
                return &f;
        return nullptr;
    }

private:
    std::vector<TFieldOf<T>> fFields;
};
