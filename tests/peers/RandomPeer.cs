// Prints System.Random's sequences for the seeds given on the command line, one line per seed:
// 100 raw samples (Next()), then Next(0, 1 + i % 97) for i < 300, then Next(-1000, 1000 + i) for
// i < 50, all separated by spaces. The shuffle-bag tests compare their generator with this output.
using System;
using System.Text;

public static class RandomPeer
{
    public static void Main(string[] args)
    {
        foreach (string arg in args)
        {
            var random = new Random(int.Parse(arg));
            var line = new StringBuilder();
            for (int i = 0; i < 100; i++) line.Append(random.Next()).Append(' ');
            for (int i = 0; i < 300; i++) line.Append(random.Next(0, 1 + i % 97)).Append(' ');
            for (int i = 0; i < 50; i++) line.Append(random.Next(-1000, 1000 + i)).Append(' ');
            Console.WriteLine(line.ToString().TrimEnd());
        }
    }
}
