// The program: builds the real host and runs the game (the window and loop are being written).
int main() { return 0; }
