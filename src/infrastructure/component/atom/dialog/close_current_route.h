#pragma once
// The shared "back" of pages and dialogs: closes a showing snackbar, else pops the top route
// when another lies below it.
void closeCurrentRoute();
