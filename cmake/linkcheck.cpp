// The program of each link check (cmake/linkcheck.cmake): it does nothing;
// what counts is that the library linked whole beside it leaves nothing
// undefined.
int main()
{
    return 0;
}
