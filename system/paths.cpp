/*
 * Derives the game's paths from the executable's location, the environment and the system's
 * temporary folder, with helpers that add or strip trailing slashes. Folder paths handed out end
 * in '/', except TempFolder's. LogFilePath probes the program folder with FolderWritable, which
 * writes and removes a file, before choosing it.
 */
#include "system/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace blivo {

namespace {

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string WithTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string ExecutablePath() { return QCoreApplication::applicationFilePath().toStdString(); }

std::string ExecutableFolder() { return WithTrailingSlash(QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString()); }

std::string TempFolder() {
  const QString temp = QDir::tempPath();
  // When the temporary path is not a folder, "/" is used instead.
  return WithoutTrailingSlashes(QFileInfo(temp).isDir() ? temp.toStdString() : "/");
}

bool FolderWritable(const std::string& folder) {
  QFile probe(QString::fromStdString(WithTrailingSlash(folder) + "$_Temp_$.$$$"));
  if (!probe.open(QIODevice::WriteOnly)) return false;
  probe.close();
  probe.remove();
  return true;
}

std::string SettingsFilePath() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  // An empty or relative XDG_CONFIG_HOME falls back to ~/.config.
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.config";
  return (base + "/BlivoGames/BlivoTurnix/V1.ini").toStdString();
}

std::string SoundFontPath() {
  // The player's own choice first, then the system's default and ours.
  const QString chosen = qEnvironmentVariable("SDL_SOUNDFONTS");
  // SDL_SOUNDFONTS is returned as set, without checking that it is readable; only the listed files
  // are tried for readability, in order.
  if (!chosen.isEmpty()) return chosen.toStdString();
  for (const char* candidate : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                                "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
    if (QFileInfo(candidate).isReadable()) return candidate;
  return {};
}

std::string ProgramFolderPath(const std::string& chosen) {
  // An empty chosen means the executable's folder, which already ends in '/'.
  std::string folder = chosen.empty() ? ExecutableFolder() : chosen;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ProgramFilePath(const std::string& programFolder, const std::string& name) {
  return programFolder + name;
}

std::string HelpViewerPath(const std::string& programFolder) { return WithTrailingSlash(programFolder) + "blivoturnix-help"; }

std::string DebugMarkerPath(const std::string& programFolder) { return WithTrailingSlash(programFolder) + "debug.debug"; }

std::string LogFilePath(const std::string& programFolder) {
  const std::string folder = FolderWritable(programFolder) ? WithoutTrailingSlashes(programFolder) : TempFolder();
  return WithTrailingSlash(folder) + "HHDebug.txt";
}

}  // namespace blivo
