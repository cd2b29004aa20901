#include "core/messagetypes.h"

#include "core/threadhandover.h"

#include <new>

namespace {

// The copy Qt makes of a record for a queued call crosses threads through
// Qt's event queue (core/threadhandover.h).
template <typename T>
void *construct(void *where, const void *copy)
{
    UnrecordedHandover handover;
    return copy ? new (where) T(*static_cast<const T *>(copy)) : new (where) T;
}

template <typename T>
void destruct(void *t)
{
    static_cast<T *>(t)->~T();
}

// As qRegisterMetaType<T>(name) registers a declared metatype, with the
// constructor above; Q_DECLARE_METATYPE's own registration then finds it.
template <typename T>
void registerRecord(const char *name)
{
    const int flags = QtPrivate::QMetaTypeTypeFlags<T>::Flags | QMetaType::WasDeclaredAsMetaType;
    QMetaType::registerNormalizedType(QMetaObject::normalizedType(name), destruct<T>, construct<T>,
                                      int(sizeof(T)), QMetaType::TypeFlags(flags), nullptr);
    qMetaTypeId<T>();
}

}  // namespace

void registerMessageTypes()
{
    registerRecord<MessageCtl>("MessageCtl");
    registerRecord<TypeNumCH>("TypeNumCH");
    registerRecord<SendType>("SendType");
    registerRecord<SendPack>("SendPack");
    registerRecord<SendMesStr>("SendMesStr");
}
