// Indexed control arrays: a window's Text_datos(0..4) are an array of
// pointers, and a handler shared by the array learns the index of the
// control that raised the event.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>

namespace ui {

// Creates N controls of type W as children of `parent`, named
// "name(0)" .. "name(N-1)" so that tests and layouts can find them.
template <class W, std::size_t N>
std::array<W*, N> makeControlArray(QWidget* parent, const QString& name)
{
    std::array<W*, N> controls{};
    for (std::size_t i = 0; i < N; ++i) {
        controls[i] = new W(parent);
        controls[i]->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
    }
    return controls;
}

// The index of a control in its array, -1 when it is not one of them.
template <class W, std::size_t N>
int indexOf(const std::array<W*, N>& controls, const QObject* control)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (controls[i] && controls[i] == control)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace ui
