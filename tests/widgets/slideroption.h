#pragma once

// The style option a slider is painted with, built from its public state
// as QSlider builds it, and the rectangles of its parts.

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace SliderOption {

inline QStyleOptionSlider of(const QSlider &slider)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.tickPosition = slider.tickPosition();
    option.upsideDown = slider.orientation() == Qt::Vertical;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return option;
}

// SC_SliderGroove, SC_SliderHandle.
inline QRect partOf(const QSlider &slider, QStyle::SubControl part)
{
    const QStyleOptionSlider option = of(slider);
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, part, &slider);
}

}  // namespace SliderOption
