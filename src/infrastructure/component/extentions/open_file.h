#pragma once
// The opener of files of this workstation that the chat and the media views use: the system's
// handler gets the file URL made from the path, so names with spaces, "#", "?" or "%" open the
// right file. A missing file only writes "File does not exist." to the debug output; a file
// nothing can open writes "Could not launch " and its URL. Callers do not wait and show nothing.
#include "infrastructure/component/extentions/launch_url.h"

LaunchResult _openFile(const QString& path);
