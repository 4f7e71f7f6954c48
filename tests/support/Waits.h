#pragma once

// How long a test waits for another process to do something: a copy of the program, a window
// manager or a panel, a stand-in daemon, or a file that another process writes. It is a bound
// against hanging, never a measure of speed (bench/ measures that): a machine under load starts
// and answers slowly, and a bound that is too tight fails a test when nothing is wrong.
constexpr int EndToEndWaitMs = 30000;
