/*
 * Makes the start-up calls of the online mode and keeps the server status in the preference store.
 * Each set-up raises its flag before its call, so a repeat does nothing, even while an answer is
 * still pending.
 */
#include "online/f_on_status.h"

#include "online/f_on_top_player.h"
#include "online/global_online_function.h"
#include "platform/store/preference_store.h"

void FOnStatus::Init() {
    if (initialized) return;
    initialized = true;
    static const auto onStatus = [](int status) { SetServerStatus(status); };
    GlobalOnlineFunction::requestServerStatus(onStatus);
}

void FOnStatus::IPPortInitialize() {
    if (IPPortInitialized) return;
    IPPortInitialized = true;
    GlobalOnlineFunction::callIPPort([] { IPPortConnected = true; });
}

void FOnStatus::ResetTopRank() {
    if (_ResetTopRank) return;
    _ResetTopRank = true;
    FOnTopPlayer::setPlayerList(std::nullopt);
}

int FOnStatus::GetServerStatus() { return engine::PreferenceStore::getInt(ServerStatusKey, kServerUp); }

void FOnStatus::SetServerStatus(int Status) {
    engine::PreferenceStore::setInt(ServerStatusKey, Status);
    engine::PreferenceStore::save();
}

// Lowers only the flags in memory; a status already written to the preference store stays.
void FOnStatus::resetForTests() {
    IPPortInitialized = false;
    IPPortConnected = false;
    initialized = false;
    _ResetTopRank = false;
}
