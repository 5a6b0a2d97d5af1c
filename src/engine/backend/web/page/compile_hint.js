//# allFunctionsCalledOnLoad
// The line above asks the browser to compile every function of this file while it downloads,
// off the page's thread (nearly all of them run before the first picture), instead of each
// one at its first call, when the first picture waits for it. It must stay the file's first line.
