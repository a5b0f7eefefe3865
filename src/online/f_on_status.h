#pragma once
// The online player's status: the connection set-up, the top-rank reset and whether the online
// service is up. The online mode is not built yet: the set-up calls do nothing and the service
// never answers as up, so the start screen's online button shows the maintenance notice.
class FOnStatus {
public:
    FOnStatus() = delete;

    /// The service answered that it is up.
    static constexpr int kServerUp = 1;

    static void Init() {}
    static void IPPortInitialize() {}
    static void ResetTopRank() {}
    /// kServerUp when the online service is reachable; 0 until the online mode is built.
    static int GetServerStatus() { return 0; }
};
