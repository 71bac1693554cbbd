#pragma once

#include <optional>
#include <string>

// Named resources. Texts come from the data directory ("Data/GameObj" is data/Data/GameObj, tried
// as is and with ".csv", ".txt" and ".json"); images by path from the baked art ("Img/candy/A" is
// <art>/Img/candy/A.png). Names are relative and may not climb out of their directory. The data
// directory is the build's data/ unless the environment variable M3_DATA or SetDataDir says
// otherwise.
class Resources {
  public:
    // An empty dir goes back to M3_DATA or the build's data folder.
    static void SetDataDir(const std::string& dir);
    static const std::string& DataDir();
    static void SetArtDir(const std::string& dir);
    static const std::string& ArtDir();

    // The text of a data resource; nullopt (and a log line naming it) when it does not exist.
    static std::optional<std::string> LoadText(const std::string& name);
    // The same without a log line: why the text cannot be had is in `error` ("is missing", "is a
    // folder, not a file", ...).
    static std::optional<std::string> LoadText(const std::string& name, std::string& error);
    static bool Exists(const std::string& name);
    // File path of an image resource, or empty (and a log line once per name) when missing.
    static std::string ImageFile(const std::string& path);
    // Whether the art has the image, without reporting one it lacks: for a picture that may
    // stand in for another.
    static bool HasImage(const std::string& path);

    // True for a relative name that stays inside its directory (no "..", not absolute).
    static bool IsSafeName(const std::string& name);
};
