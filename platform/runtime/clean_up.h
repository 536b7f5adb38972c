#pragma once
// The end of the program, run once whichever way it ends: events stop for good, the exit callback
// runs, every library is told that the program ends, open files are closed, OLE is uninitialised.
namespace runtime {

void RunCleanUp();

}  // namespace runtime
