/*
 * Hands a strictly parsed URL to the desktop's handler, and reports on standard error when nothing
 * opens it.
 */
#include "system/open_link.h"

#include <QDesktopServices>
#include <QUrl>

#include "system/report.h"

namespace blivo {

bool OpenLink(const std::string& url) {
  if (QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode))) return true;
  ReportProblem("no program could open " + url);
  return false;
}

}  // namespace blivo
