/*
 * Gives typed access to the online statistics, one preference key for each value. Nothing is held
 * in memory, so a getter asks the store on every call. Setters replace the value and do not add to
 * it: to count a win, a caller reads the number, adds one and writes it back.
 */
#include "online/f_on_user_pref.h"

#include "platform/store/preference_store.h"

namespace {

// A missing key reads as 0, so a caller cannot tell a statistic that was never stored from one
// that is really zero.
int read(const std::string& key) { return engine::PreferenceStore::getInt(key, 0); }
// Each call saves, so a caller that updates five statistics after a match causes five saves.
void write(const std::string& key, int value) {
    engine::PreferenceStore::setInt(key, value);
    engine::PreferenceStore::save();
}

} // namespace

int FOnUserPref::getMultiWin() { return read(multiWinKey); }
// Touches only the shared streak. The countdown and survival streaks have their own keys, and
// whoever ends or extends a streak has to update each one that applies.
void FOnUserPref::setMultiWin(int value) { write(multiWinKey, value); }
int FOnUserPref::getBestMultiWin() { return read(bestMultiWinKey); }
void FOnUserPref::setBestMultiWin(int value) { write(bestMultiWinKey, value); }

int FOnUserPref::CountdownScore::getWin() { return read(winKey); }
void FOnUserPref::CountdownScore::setWin(int value) { write(winKey, value); }
int FOnUserPref::CountdownScore::getDraw() { return read(drawKey); }
void FOnUserPref::CountdownScore::setDraw(int value) { write(drawKey, value); }
int FOnUserPref::CountdownScore::getLose() { return read(loseKey); }
void FOnUserPref::CountdownScore::setLose(int value) { write(loseKey, value); }
int FOnUserPref::CountdownScore::getBestScore() { return read(bestScoreKey); }
// Stores whatever it is given, even a lower score; comparing with the old best is up to the
// caller.
void FOnUserPref::CountdownScore::setBestScore(int value) { write(bestScoreKey, value); }
// Inside the nested class, multiWinKey means CountdownScore's own "OCDMWin", which hides the outer
// "OMWin". If that member were removed, this line would still compile and would read the shared
// streak.
int FOnUserPref::CountdownScore::getMultiWin() { return read(multiWinKey); }
void FOnUserPref::CountdownScore::setMultiWin(int value) { write(multiWinKey, value); }
int FOnUserPref::CountdownScore::getBestMultiWin() { return read(bestMultiWinKey); }
void FOnUserPref::CountdownScore::setBestMultiWin(int value) { write(bestMultiWinKey, value); }
int FOnUserPref::CountdownScore::getKills() { return read(killKey); }
void FOnUserPref::CountdownScore::setKills(int value) { write(killKey, value); }
int FOnUserPref::CountdownScore::getHeadshots() { return read(headshotKey); }
void FOnUserPref::CountdownScore::setHeadshots(int value) { write(headshotKey, value); }

int FOnUserPref::SurvivalScore::getWin() { return read(winKey); }
void FOnUserPref::SurvivalScore::setWin(int value) { write(winKey, value); }
int FOnUserPref::SurvivalScore::getDraw() { return read(drawKey); }
void FOnUserPref::SurvivalScore::setDraw(int value) { write(drawKey, value); }
int FOnUserPref::SurvivalScore::getLose() { return read(loseKey); }
void FOnUserPref::SurvivalScore::setLose(int value) { write(loseKey, value); }
int FOnUserPref::SurvivalScore::getMultiWin() { return read(multiWinKey); }
void FOnUserPref::SurvivalScore::setMultiWin(int value) { write(multiWinKey, value); }
int FOnUserPref::SurvivalScore::getBestMultiWin() { return read(bestMultiWinKey); }
void FOnUserPref::SurvivalScore::setBestMultiWin(int value) { write(bestMultiWinKey, value); }
int FOnUserPref::SurvivalScore::getKills() { return read(killKey); }
void FOnUserPref::SurvivalScore::setKills(int value) { write(killKey, value); }
int FOnUserPref::SurvivalScore::getHeadshots() { return read(headshotKey); }
void FOnUserPref::SurvivalScore::setHeadshots(int value) { write(headshotKey, value); }

float FOnUserPref::SurvivalScore::getBestTime() { return engine::PreferenceStore::getFloat(bestScoreKey, 0.0f); }
// Bypasses the integer helper, which would cut 61.5 seconds to 61. The value sits under "OSBest"
// as a float, so it must also be read as one.
void FOnUserPref::SurvivalScore::setBestTime(float seconds) {
    engine::PreferenceStore::setFloat(bestScoreKey, seconds);
    engine::PreferenceStore::save();
}
