#pragma once
// The text table of the device language. The first lookup loads the resource "Language/<n>"
// (then "Language/<name in lower case>", then "Language/<name>") of the device language, falling
// back to English (number 10) when that gives no text, and keeps the table for the run: a
// change of device language counts from the next start.
//
// Resource format: one entry per line (line feeds; a carriage return stays part of its line),
// "id|text"; parts after a second bar are dropped; lines without both a non-empty id and a
// non-empty text are skipped quietly; "\n" (backslash, n) in a text is a line break. Ids are
// matched without regard to ASCII case, the first entry in file order winning.
#include <string>
#include <string_view>
#include <vector>

class GameLanguage {
public:
    struct GameText {
        std::string font; // never set by the format; kept for tables that may carry one
        std::string name; // the id as written in the resource
        std::string text;
    };

    class GameTexts {
    public:
        GameTexts() = default;
        /// Parses a whole resource text as described above.
        explicit GameTexts(std::string_view str);

        std::string defaultFont;
        std::vector<GameText> values; // in the order of the resource's lines

        /// Empty id: empty text, no message. Unknown id: "Error text at nameID=<id>" logged as
        /// an error, empty text.
        std::string getText(std::string_view name) const;
        /// As getText, for the entry's font; logs "Error FONT at nameID=<id>" when unknown.
        std::string getFont(std::string_view name) const;

    private:
        const GameText* find(std::string_view name) const;
    };

    static inline const std::string languageFolder = "Language/";

    /// The text of `nameID` in the device language; empty text when unknown (logged).
    static std::string getText(std::string_view nameID);
    /// The table of the run, loaded on first use.
    static const GameTexts& gameTexts();
    /// The parsed table of `language` (a language number), or of English when that gives no text.
    static GameTexts loadLanguage(int language);
    /// The whole text of the first of the three resource names of `language` that loads; "" if none.
    static std::string loadLanguageFile(int language);

    /// Forgets the table of the run so the next lookup loads again (tests only: the game keeps
    /// its table for the run).
    static void resetForTests();

private:
    static constexpr int kEnglish = 10;
};
