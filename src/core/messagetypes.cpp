#include "core/messagetypes.h"

void registerMessageTypes()
{
    qRegisterMetaType<MessageCtl>("MessageCtl");
    qRegisterMetaType<TypeNumCH>("TypeNumCH");
    qRegisterMetaType<SendType>("SendType");
    qRegisterMetaType<SendPack>("SendPack");
    qRegisterMetaType<SendMesStr>("SendMesStr");
}
