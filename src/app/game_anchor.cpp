// Keeps the game library non-empty while a folder has no sources of its own.
namespace vc_detail {
int gameLibraryAnchor = 0;
}
