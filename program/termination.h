#pragma once

// SIGTERM, SIGHUP and SIGINT (the end of a session, a closed terminal,
// Ctrl+C, a package check) close the windows as their close buttons would:
// the settings are saved rather than lost, and a message box shown at
// start-up is answered, so that the program ends with its failure status.
// Call once, after the application object exists.
void closeWindowsOnTermination();
