#pragma once

#include "widgets/numberreading.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

#include <optional>

namespace TypedSpinBoxes {
// The box's number of a typed value: cut toward zero to whole numbers, or to
// the box's decimals.
int cutToStep(const QSpinBox &box, double number);
double cutToStep(const QDoubleSpinBox &box, double number);
// The number of a box's text. The text holds the box's prefix and suffix
// around what was typed, and the suffix, as the unit, may be typed too.
std::optional<double> numberOf(const QString &prefix, const QString &suffix, const QString &text);
} // namespace TypedSpinBoxes

// A spin box whose typed text is read by readTypedNumber, with the box's
// suffix as the unit: "1e3" is 1000, "2,5" is 2.5, and letters are not
// filtered out as they are typed ("2k" stays "2k"). A decimal is cut toward
// zero to the box's steps; a number outside the range ends as the nearest
// end. A text that is no number changes nothing: with the correction mode
// CorrectToPreviousValue the box shows its value again when the edit ends.
template <typename Box, typename Value>
class TypedBox : public Box
{
public:
    using Box::Box;

protected:
    // A number inside the range is a value; anything else is an edit in
    // progress: the box never refuses a key.
    QValidator::State validate(QString &input, int &) const override
    {
        const std::optional<Value> value = typedValue(input);
        return value && *value >= this->minimum() && *value <= this->maximum() ? QValidator::Acceptable
                                                                                  : QValidator::Intermediate;
    }

    Value valueFromText(const QString &text) const override
    {
        const std::optional<Value> value = typedValue(text);
        return value ? bounded(*value) : this->value();
    }

    // A number beyond the range ends as the nearest end; other texts stay,
    // so that the box keeps its value.
    void fixup(QString &input) const override
    {
        if (const std::optional<Value> value = typedValue(input))
            input = this->prefix() + this->textFromValue(bounded(*value)) + this->suffix();
    }

private:
    std::optional<Value> typedValue(const QString &text) const
    {
        const std::optional<double> number = TypedSpinBoxes::numberOf(this->prefix(), this->suffix(), text);
        if (!number)
            return std::nullopt;
        return TypedSpinBoxes::cutToStep(*this, *number);
    }

    Value bounded(Value value) const { return qBound(this->minimum(), value, this->maximum()); }
};

using TypedSpinBox = TypedBox<QSpinBox, int>;
using TypedDoubleSpinBox = TypedBox<QDoubleSpinBox, double>;
