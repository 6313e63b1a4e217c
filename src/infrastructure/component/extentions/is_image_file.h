#pragma once
#include <QString>

// The file-kind tests. Each looks only at the text after the last "/" (a backslash is no
// separator) and matches its end against one list of extensions in any letter case; nothing else
// happens (no I/O, no player). The lists are disjoint, so at most one test holds.

// Pictures: jpg, jpeg, png, gif, bmp, tiff, webp. Decides picture or file link for a proof.
bool isImageFile(const QString& pathOrUrl);
// Documents: pdf, doc, docx, txt, rtf, odt, csv, xls. Other kinds (xlsx, zip) are none of the
// three; views only draw them as documents.
bool isDocumentFile(const QString& pathOrUrl);
// Videos: mp4, avi, mkv, mov, wmv, flv, webm, 3gp.
bool isVideoFile(const QString& pathOrUrl);

// How a file is drawn and opened: a picture or a video by the tests above, everything else
// (documents, other extensions, a name without one, an address with a query) as a document.
enum class MediaKind { Picture, Video, Document };
MediaKind mediaKindOf(const QString& pathOrUrl);
