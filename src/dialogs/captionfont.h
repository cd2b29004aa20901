#pragma once

#include <QFont>
#include <QStringList>

// The font of captions the dialogs build in code: installed families that
// carry both the Latin and the Chinese captions, in the size of the given
// font.
inline QFont captionFont(const QFont &base)
{
    QFont font = base;
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("DejaVu Sans")});
    return font;
}
