#pragma once
namespace qb {
// Prepares libmpv for the media views; returns false when the library cannot be used here.
bool initialiseMediaLibrary();
}  // namespace qb
