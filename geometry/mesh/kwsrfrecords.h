#ifndef KWSRFRECORDS_H
#define KWSRFRECORDS_H

// The records of the SRF mesh text, each known by the first letter of its
// line in either case; a line that starts with '#' is a remark. The reader
// (kwshellsrf.cpp) and every writer of SRF text (the shell's own, and the
// flight file's solid clouds) take the letters from here:
//   SURF               the head (only its first letter counts)
//   V x y z [R]        a vertex; R marks it
//   F                  a polygon block of
//     B                  the mark of a boundary polygon
//     C color            its colour
//     N x y z nx ny nz   its centre and normal
//     V i j k ...        its vertices by number (one line or more)
//     E                  the end of the block
//   E                  the end of the mesh

enum KwSrfRecord : char {
    KWSRF_HEAD = 'S',
    KWSRF_VERTEX = 'V',
    KWSRF_FACE = 'F',
    KWSRF_BOUNDARY = 'B',
    KWSRF_COLOR = 'C',
    KWSRF_NORMAL = 'N',
    KWSRF_END = 'E',
    KWSRF_MARK = 'R'  // the word after a vertex's coordinates
};

#endif
