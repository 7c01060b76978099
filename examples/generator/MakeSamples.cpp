// Writes the sample projects of examples/ (placeholder until the samples land).
int main() {
    return 0;
}
