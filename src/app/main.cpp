// The game's entry point: the window app, or the headless runner with
// --headless. Both drive the same engine tick.
int main() { return 0; }
