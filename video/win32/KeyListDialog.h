// The list of keys: a dialog with every key, accelerator, mouse action and media key of the program and
// what it does, made from the tables the handling uses.
#pragma once

// Modal; returns when it is closed.
void showKeyList();
