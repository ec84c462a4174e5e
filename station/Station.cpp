#include "station/Station.h"

#include "platform/ui/ErrorGuard.h"

Station::Station()
{
    // After the message deck's watch, so that a message ends before its streams are revived.
    audio_.watchStreams();
}

Station::~Station() = default;

void Station::closePorts()
{
    platform::guarded([this] { externalSwitch_.close(); });
    platform::guarded([this] { keyingLine_.close(); });
}
