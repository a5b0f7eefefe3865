#pragma once
#include "app/command_line.h"

#include <filesystem>

/// Sets up every engine area and the game's types once per run: settings, data directory and
/// store, type registration, frame hooks. `headless` picks the software renderer and the null
/// audio backend (tests always run headless).
void setUpEngine(bool headless, const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir);
/// The whole program after the command line is read; returns the exit code: 0, or 3 when a
/// screenshot was asked for and not written (logged).
int runGame(const CommandLine& cl);
