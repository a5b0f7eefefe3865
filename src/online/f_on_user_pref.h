#pragma once
// The online statistics of the two match kinds, stored as plain integers (the best survival
// time as a float), default 0. Only the service side writes them; the record panel and the
// opponent search read them. Each setter saves at once.
//
// The survival best streak has a key of its own ("OSBMWin"): sharing the countdown one would let
// a streak of one kind overwrite the other's.
#include <string>

class FOnUserPref {
public:
    FOnUserPref() = delete;

    static inline const std::string multiWinKey = "OMWin";
    static inline const std::string bestMultiWinKey = "OBMWin";

    /// Current online win streak (sent with a search).
    static int getMultiWin();
    static void setMultiWin(int value);
    static int getBestMultiWin();
    static void setBestMultiWin(int value);

    class CountdownScore {
    public:
        CountdownScore() = delete;
        static inline const std::string winKey = "OCDWin";
        static inline const std::string drawKey = "OCDDraw";
        static inline const std::string loseKey = "OCDLose";
        static inline const std::string bestScoreKey = "OCDBest";
        static inline const std::string multiWinKey = "OCDMWin";
        static inline const std::string bestMultiWinKey = "OCDBMWin";
        static inline const std::string killKey = "OCDKill";
        static inline const std::string headshotKey = "OCDHeadshot";

        static int getWin();
        static void setWin(int value);
        static int getDraw();
        static void setDraw(int value);
        static int getLose();
        static void setLose(int value);
        static int getBestScore();
        static void setBestScore(int value);
        static int getMultiWin();
        static void setMultiWin(int value);
        static int getBestMultiWin();
        static void setBestMultiWin(int value);
        static int getKills();
        static void setKills(int value);
        static int getHeadshots();
        static void setHeadshots(int value);
    };

    class SurvivalScore {
    public:
        SurvivalScore() = delete;
        static inline const std::string winKey = "OSWin";
        static inline const std::string drawKey = "OSDraw";
        static inline const std::string loseKey = "OSLose";
        static inline const std::string bestScoreKey = "OSBest";
        static inline const std::string multiWinKey = "OSMWin";
        static inline const std::string bestMultiWinKey = "OSBMWin";
        static inline const std::string killKey = "OSKill";
        static inline const std::string headshotKey = "OSHeadshot";

        static int getWin();
        static void setWin(int value);
        static int getDraw();
        static void setDraw(int value);
        static int getLose();
        static void setLose(int value);
        /// Seconds.
        static float getBestTime();
        static void setBestTime(float seconds);
        static int getMultiWin();
        static void setMultiWin(int value);
        static int getBestMultiWin();
        static void setBestMultiWin(int value);
        static int getKills();
        static void setKills(int value);
        static int getHeadshots();
        static void setHeadshots(int value);
    };
};
