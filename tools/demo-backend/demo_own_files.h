#pragma once
// The demo answers every file it names from its own address: the file hosts the samples write
// and the mark of an address not yet known are turned into this server's address in every JSON
// reply, and the files under "/media/" are drawn from their names. A reply holding one record
// tells the chat demo of the record's chat rooms (`demoChatRoomOf`).
class FakeBackend;

namespace demofiles {
// Stands for the server's address where a reply is made before the server has its port.
inline constexpr const char* kBaseMark = "http://demo-base.invalid/";
void install(FakeBackend& backend);
}  // namespace demofiles
