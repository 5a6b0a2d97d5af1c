// Entry point; the real start-up lands with the game shell.
int main() { return 0; }
