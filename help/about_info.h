#pragma once

// The project's own addresses and credit, in one place. They are
// placeholders until the project has a site of its own: the ".example.org"
// host is reserved and leads nowhere.
namespace lettrino::about {

inline constexpr const char *kSiteAddress = "http://lettrino.example.org/";
inline constexpr const char *kDownloadAddress = "http://lettrino.example.org/telechargement/Lettrino.zip";
inline constexpr const char *kContactAddress = "mailto:auteur@lettrino.example.org";
inline constexpr const char *kDeveloperName = "Dominique Lettrin";

} // namespace lettrino::about
