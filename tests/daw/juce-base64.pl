# Decodes JUCE's own Base64 form ("<size>.<characters>", 6 bits a character, least significant bit
# first), in which JUCE's LV2 wrapper stores the plug-in state. Reads standard input, writes the bytes.
use strict;
use warnings;
my $text = do { local $/; <STDIN> };
$text =~ s/\s+//g;
my ($size, $digits) = split /\./, $text, 2;
die "not JUCE Base64\n" unless defined $digits && $size =~ /^\d+$/;
my $alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
my $bytes = "\0" x $size;
my $bit = 0;
for my $c (split //, $digits) {
    my $value = index ($alphabet, $c);
    next if $value < 0;
    for my $b (0 .. 5) {
        vec ($bytes, $bit + $b, 1) = ($value >> $b) & 1 if $bit + $b < $size * 8;
    }
    $bit += 6;
}
binmode STDOUT;
print $bytes;
