#pragma once

#include "core/typenumch.h"

#include <QList>
#include <QMetaType>

// One edit or event; travels with a message key such as "UI_GAIN".
struct MessageCtl
{
    quint16 command = 0;
    TypeNumCH channel;
    qint32 value = -1;
    TypeNumCH channel2;
    QList<TypeNumCH> channelList;
};
Q_DECLARE_METATYPE(MessageCtl)
