#pragma once

// Registers the home controller lazily for "/home".
struct HomeControllerBinding {
    static void dependencies();
};
