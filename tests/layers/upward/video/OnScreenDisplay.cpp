// An on-screen display that reaches into the channel list is no leaf any more.
#include "channels/ChannelList.h"
