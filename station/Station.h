#pragma once

#include "station/AudioChains.h"
#include "station/CwKeyer.h"
#include "station/ExternalSwitch.h"
#include "station/KeyingLine.h"
#include "station/MessageDeck.h"
#include "station/OperatingModes.h"
#include "station/PttKeying.h"
#include "station/RepeatLoop.h"
#include "station/StationLanguage.h"
#include "station/StationSettings.h"
#include "station/TuneCarrier.h"
#include "station/TxTimeout.h"
#include "station/Vox.h"

// The station: its settings and every engine, made once for the whole run. The windows show
// it and forward the operator's actions to it.
class Station {
public:
    Station();
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    StationSettings& settings() { return settings_; }
    StationLanguage& language() { return language_; }
    KeyingLine& keyingLine() { return keyingLine_; }
    TxTimeout& txTimeout() { return txTimeout_; }
    OperatingModes& modes() { return modes_; }
    AudioChains& audio() { return audio_; }
    MessageDeck& messages() { return messages_; }
    RepeatLoop& repeatLoop() { return repeatLoop_; }
    Vox& vox() { return vox_; }
    CwKeyer& cw() { return cw_; }
    TuneCarrier& tune() { return tune_; }
    PttKeying& ptt() { return ptt_; }
    ExternalSwitch& externalSwitch() { return externalSwitch_; }

    // The ports closed: the external switch's, then the keying port. Every step runs.
    void closePorts();

private:
    StationSettings settings_;
    StationLanguage language_ {settings_};
    KeyingLine keyingLine_ {language_};
    TxTimeout txTimeout_ {keyingLine_};
    OperatingModes modes_;
    AudioChains audio_ {language_};
    MessageDeck messages_ {keyingLine_, audio_, modes_, language_};
    RepeatLoop repeatLoop_ {messages_, audio_, keyingLine_, language_};
    Vox vox_ {keyingLine_, audio_, messages_};
    CwKeyer cw_ {keyingLine_};
    TuneCarrier tune_ {keyingLine_};
    PttKeying ptt_ {keyingLine_, messages_, audio_, modes_, cw_, language_};
    ExternalSwitch externalSwitch_ {keyingLine_};
};
