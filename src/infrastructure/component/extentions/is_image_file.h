#pragma once
#include <QString>

// Whether a path or URL names a picture, by the extension of its last "/" piece
// (jpg, jpeg, png, gif, bmp, tiff, webp in any case): decides picture or file link for a proof.
bool isImageFile(const QString& pathOrUrl);
